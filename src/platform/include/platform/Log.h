#pragma once
// Log lines: informational and error. They go to standard error, to a file when
// one is set, and to any capture (tests and the --dump file read them back).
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

// Every line since the last clear, oldest first (capped at a generous size).
const std::vector<Line>& lines();
void clear();
bool contains(std::string_view text);

} // namespace tvx::log
