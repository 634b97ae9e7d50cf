#include "recorded_console.h"

#include "console/console.h"
#include "console/descriptors.h"
#include "end_program_unwinds.h"
#include "timeline_tokens.h"

namespace {

enum class Happened { text, flush, pause, typed, end_of_input, program_ended, drawn };

struct Event {
    Happened what;
    std::string text;
    std::uint32_t steps = 0;
};

enum class View { terminal, pipe };

struct Recording {
    View view;
    std::vector<Event> events;
    const std::vector<std::string>* typed_lines = nullptr;
    std::size_t next_line = 0;
    bool ended = false;
};

Recording* recording = nullptr;

void record(Happened what, const std::string& text = {}, std::uint32_t steps = 0)
{
    if (recording) {
        recording->events.push_back({what, text, steps});
    }
}

std::string pause_token(std::uint32_t steps)
{
    const std::string length = steps == PAUSE_INVALID_INPUT ? "PAUSE_INVALID_INPUT"
                               : steps == PAUSE_RESULT      ? "PAUSE_RESULT"
                               : steps == PAUSE_SINGLE_ZERO ? "PAUSE_SINGLE_ZERO"
                                                            : std::to_string(steps);
    return "pause(" + length + ")";
}

std::string token(const Event& event)
{
    switch (event.what) {
    case Happened::text:
        return text_tokens(event.text);
    case Happened::flush:
        return "flush";
    case Happened::pause:
        return pause_token(event.steps);
    case Happened::typed:
        return "typed(" + quoted(event.text) + ")";
    case Happened::end_of_input:
        return "end_of_input";
    case Happened::program_ended:
        return "program_ended";
    case Happened::drawn:
        return "drawn(" + event.text + ")";
    }
    return "?";
}

} // namespace

bool output_is_terminal() { return recording && recording->view == View::terminal; }
bool input_is_terminal() { return output_is_terminal(); }
// The console the screens were laid out for, 24 rows high.
ConsoleSize console_size()
{
    return output_is_terminal() ? ConsoleSize{CONSOLE_WIDTH, 24} : ConsoleSize{0, 0};
}

// The two runs are compared byte for byte; only the clear's own bytes may
// differ between them.
bool write_output(const char* text, std::size_t size)
{
    record(Happened::text, with_plain_clears(std::string(text, size)));
    if (recording && recording->view == View::pipe) {
        record(Happened::flush);
    }
    return true;
}

// Hands the program one typed line at a time, and only once it has used up
// the last one, as a person at the keyboard would.
std::size_t read_input(char* into, std::size_t room)
{
    if (!recording || recording->next_line == recording->typed_lines->size()) {
        if (recording && !recording->ended) {
            record(Happened::end_of_input);
            recording->ended = true;
        }
        return 0;
    }
    const std::string& line = (*recording->typed_lines)[recording->next_line++];
    record(Happened::typed, line);
    const std::string typed = line + "\n";
    const std::size_t size = std::min(room, typed.size());
    typed.copy(into, size);
    return size;
}

// The curve as the page would draw it: its numbers as the program wrote
// them, e.g. drawn(a=1 b=-3 c=2 zeros=2,1).
void show_parabola(const ParabolaToDraw& parabola)
{
    std::string numbers = std::string("a=") + parabola.a.text + " b=" + parabola.b.text +
                          " c=" + parabola.c.text + " zeros=";
    for (int zero = 0; zero < parabola.zero_count; ++zero) {
        numbers += (zero > 0 ? "," : "") + std::string(parabola.zeros[zero].text);
    }
    record(Happened::drawn, numbers);
}

double pause_countdown = 0;
std::uint32_t pause_step_count = 0;

void busy_pause(std::uint32_t steps)
{
    pause_step_count += steps;
    pause_countdown = 0;
    record(Happened::pause, {}, steps);
}

namespace {

std::vector<Event> record_run(View view, void (*screen)(),
                              const std::vector<std::string>& typed_lines)
{
    Recording run{view, {}, &typed_lines};
    recording = &run;
    start_console();
    try {
        screen();
    } catch (const ProgramEnded&) {
        record(Happened::program_ended);
    }
    // What the run still held and left unread is no one's: the next run
    // starts afresh.
    recording = nullptr;
    flush_output();
    while (next_character() != END_OF_INPUT) {
        skip_character();
    }
    return run.events;
}

// The same run, seen on a terminal and through a pipe: everything but the
// text and its flushes must have happened alike.
bool same_besides_output(const std::vector<Event>& a, const std::vector<Event>& b)
{
    auto besides_output = [](const std::vector<Event>& events) {
        std::vector<std::string> tokens;
        for (const Event& event : events) {
            if (event.what != Happened::text && event.what != Happened::flush) {
                tokens.push_back(token(event));
            }
        }
        return tokens;
    };
    return besides_output(a) == besides_output(b);
}

} // namespace

// On the terminal each piece goes out as it is written, so that run tells
// what is written between two other events. Through the pipe each write is
// a flush, and the bytes written so far tell where in that text it falls.
std::string record_timeline(void (*screen)(), const std::vector<std::string>& typed_lines)
{
    const std::vector<Event> written = record_run(View::terminal, screen, typed_lines);
    const std::vector<Event> sent = record_run(View::pipe, screen, typed_lines);
    if (!same_besides_output(written, sent)) {
        return "the terminal and the pipe runs differ besides their output";
    }

    // Where each flush falls: after how many bytes, before which other event.
    std::vector<std::pair<std::size_t, std::size_t>> flushes;
    std::size_t sent_bytes = 0, others = 0;
    for (const Event& event : sent) {
        if (event.what == Happened::text) {
            sent_bytes += event.text.size();
        } else if (event.what == Happened::flush) {
            flushes.emplace_back(others, sent_bytes);
        } else {
            ++others;
        }
    }

    std::string line;
    std::string text;
    std::size_t text_starts_at = 0, next_flush = 0;
    others = 0;
    auto add_text_and_flushes = [&] {
        for (; next_flush < flushes.size() && flushes[next_flush].first == others; ++next_flush) {
            const std::size_t cut =
                std::min(flushes[next_flush].second - text_starts_at, text.size());
            add_token(line, text_tokens(text.substr(0, cut)));
            add_token(line, "flush");
            text.erase(0, cut);
            text_starts_at += cut;
        }
        add_token(line, text_tokens(text));
        text_starts_at += text.size();
        text.clear();
    };
    for (const Event& event : written) {
        if (event.what == Happened::text) {
            text += event.text;
            continue;
        }
        add_text_and_flushes();
        add_token(line, token(event));
        ++others;
    }
    add_text_and_flushes();
    return line;
}
