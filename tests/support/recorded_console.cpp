#include "recorded_console.h"

#include "console/console.h"
#include "end_program_unwinds.h"
#include "redirected_console.h"
#include "timeline_tokens.h"

#include <streambuf>

namespace {

enum class Happened { text, flush, pause, typed, end_of_input, program_ended };

struct Event {
    Happened what;
    std::string text;
    std::uint32_t steps = 0;
};

std::vector<Event>* timeline = nullptr;

// Text written between two other events is one piece of the timeline.
void record(Happened what, const std::string& text = {}, std::uint32_t steps = 0)
{
    if (what == Happened::text && !timeline->empty() && timeline->back().what == Happened::text) {
        timeline->back().text += text;
        return;
    }
    timeline->push_back({what, text, steps});
}

class RecordedOutput : public std::streambuf {
  protected:
    int overflow(int c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            record(Happened::text, std::string(1, traits_type::to_char_type(c)));
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* text, std::streamsize n) override
    {
        record(Happened::text, std::string(text, static_cast<std::size_t>(n)));
        return n;
    }
    int sync() override
    {
        record(Happened::flush);
        return 0;
    }
};

// Hands the program one typed line at a time, and only once it has used up
// the last one, as a person at the keyboard would.
class TypedLines : public std::streambuf {
  public:
    explicit TypedLines(const std::vector<std::string>& lines) : lines_(lines) {}

  protected:
    int_type underflow() override
    {
        if (next_ == lines_.size()) {
            if (!ended_) {
                record(Happened::end_of_input);
                ended_ = true;
            }
            return traits_type::eof();
        }
        record(Happened::typed, lines_[next_]);
        line_ = lines_[next_++] + "\n";
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(line_[0]);
    }

  private:
    const std::vector<std::string>& lines_;
    std::size_t next_ = 0;
    std::string line_;
    bool ended_ = false;
};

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
    }
    return "?";
}

} // namespace

double pause_countdown = 0;
std::uint32_t pause_step_count = 0;

void busy_pause(std::uint32_t steps)
{
    pause_step_count += steps;
    pause_countdown = 0;
    record(Happened::pause, {}, steps);
}

std::string record_timeline(void (*screen)(), const std::vector<std::string>& typed_lines)
{
    std::vector<Event> events;
    timeline = &events;
    {
        TypedLines input(typed_lines);
        RecordedOutput output;
        const RedirectedConsole console(&input, &output);
        try {
            screen();
        } catch (const ProgramEnded&) {
            record(Happened::program_ended);
        }
    }
    timeline = nullptr;

    std::string line;
    for (const Event& event : events) {
        add_token(line, token(event));
    }
    return line;
}
