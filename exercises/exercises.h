#pragma once

// Each screen is entered with a cleared screen and leaves it cleared.
void practice_exponents();
void practice_factorials();
void practice_polynomials();
void fall_from_the_sky();
