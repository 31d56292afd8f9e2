/*
 * Keeps recent messages in memory and copies each one to stderr and, once a file is open, to that
 * file. Both severities go through one write function, which works on a single state shared by the
 * whole process.
 */
#include "platform/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "platform/Utf8.h"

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
    // Dropping a block of the oldest lines at once means the rest are not shifted on every message
    // once the list is full.
    if (s.lines.size() >= kKeptLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kDroppedLines);
    // A line may quote bytes from outside (a parse error does); what leaves is UTF-8.
    s.lines.push_back(Line{level, utf8::valid(text)});
    const std::string& shown = s.lines.back().text;
    const char* prefix = level == Level::Error ? "error: " : "";
    if (s.echo) std::cerr << prefix << shown << '\n';
    if (s.file.is_open()) s.file << prefix << shown << '\n' << std::flush;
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

// An empty path only closes the current file and counts as success; any other path is truncated on
// opening.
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

// Matches a whole stored line, without the "error: " prefix.
bool contains(std::string_view text) {
    for (const Line& l : state().lines)
        if (l.text == text) return true;
    return false;
}

} // namespace tvx::log
