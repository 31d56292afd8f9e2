#pragma once
// Log lines: informational and error. They go to standard error, to a file when
// one is set, and to any capture (tests and the --dump file read them back).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::log {

enum class Level { Info, Error };

struct Line {
    Level level;
    std::string text;
};

void info(std::string_view text);
void error(std::string_view text);

// Echo to standard error (on by default; tests turn it off).
void setEcho(bool on);
// Append every line to this file as well ("" turns it off).
bool setFile(const std::string& path);

// The newest lines kept for lines() and the dump: a game that runs for hours
// logs on every level load, and its memory must not grow with that. When the
// capture is full its oldest kDroppedLines go at once; the --log file keeps
// every line.
inline constexpr size_t kKeptLines = 4000;
inline constexpr size_t kDroppedLines = 1000;

// The lines since the last clear, oldest first: all of them, or the newest
// kKeptLines - kDroppedLines to kKeptLines in a long run.
const std::vector<Line>& lines();
void clear();
bool contains(std::string_view text);

} // namespace tvx::log
