/*
 * Keeps recent log lines in memory and echoes each one to stderr and to a file while those outputs
 * are on; every function works on one State built at first use.
 */
#include "platform/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace tvx::log {
namespace {

struct State {
    State() { lines.reserve(kKeptLines); } // its whole room at once, never more
    std::vector<Line> lines;
    bool echo = true;
    std::ofstream file;
};

State& state() {
    static State s;
    return s;
}

void write(Level level, std::string_view text) {
    State& s = state();
    // Dropping a block of the oldest lines at once means the remaining lines are not shifted on
    // each write.
    if (s.lines.size() >= kKeptLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kDroppedLines);
    s.lines.push_back(Line{level, std::string(text)});
    const char* prefix = level == Level::Error ? "error: " : "";
    if (s.echo) std::cerr << prefix << text << '\n';
    if (s.file.is_open()) s.file << prefix << text << '\n' << std::flush;
}

} // namespace

void info(std::string_view text) {
    write(Level::Info, text);
}
void error(std::string_view text) {
    write(Level::Error, text);
}
void setEcho(bool on) {
    state().echo = on;
}

// An empty path turns file logging off and counts as success. Any other path replaces the file's
// old contents, and false means it could not be opened.
bool setFile(const std::string& path) {
    State& s = state();
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::out | std::ios::trunc);
    return s.file.is_open();
}

const std::vector<Line>& lines() {
    return state().lines;
}
void clear() {
    state().lines.clear();
}

bool contains(std::string_view text) {
    for (const Line& l : state().lines)
        if (l.text == text) return true;
    return false;
}

} // namespace tvx::log
