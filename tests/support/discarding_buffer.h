// An output buffer that takes every character and keeps none, so that a
// screen run inside a test never sees its output fail.
#pragma once

#include <streambuf>

class DiscardingBuffer : public std::streambuf {
  protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};
