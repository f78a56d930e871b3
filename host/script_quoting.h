// The one quoting rule of the paths and texts a bench script gives its commands (the paths of
// file, cat, remove and copy, the texts of type and expect, the variable names of set, show and
// unset, set's text value):
//
// - In double quotes, a path or text runs to the closing quote; inside, \" stands for a double
//   quote and \\ for a backslash, and every other character stands for itself, a backslash before
//   any other character too (so "Flight Simulator X files\KVVosk_NavData" means what it says).
// - Bare, it holds no double quote. It runs to the end of the line where it is all the command
//   takes (so a bare path may hold blanks) and to the next blank where more follows it (copy's
//   FROM and TO, expect's TEXT).
// - Outside double quotes, '#' begins a comment.
#pragma once

#include <string>

// How far a bare path or text runs.
enum class BareExtent {
    // To the next blank: more arguments follow it.
    word,
    // To the end of the line: it is all the command takes; nothing may follow a quoted one.
    restOfLine,
};

struct ScriptText {
    std::string text;
    bool quoted = false;
};

// Reads the path or text of arguments that begins at position at, blanks before it skipped; at
// moves past it. Nothing left reads as an empty bare text. False, with the reason in error, when
// it breaks the rule: a missing closing quote, a double quote in a bare text, anything after the
// closing quote of a rest-of-line text.
bool readScriptText(const std::string& arguments, size_t& at, BareExtent extent, ScriptText& text,
                    std::string& error);

// The text in double quotes as the rule reads it back: each double quote and backslash in it
// escaped.
std::string quotedScriptText(const std::string& text);

// Whether nothing but blanks follows position at.
bool onlyBlanksFrom(const std::string& text, size_t at);

// The line up to a '#' that is not inside double quotes.
std::string withoutComment(const std::string& line);
