// LastError: the words behind a failing RMC_* call. Each export that fails leaves
// a text for the calling thread and, when the chart it names exists, for that
// chart; RMC_GETLASTERRORTEXT reads them back. A call that knows more than its
// result code (a chart file's bad member, a JSON syntax error's line and column)
// gives its own text with Explain before it returns. Portable: no Windows header.
#pragma once

#include <cstddef>
#include <string>

namespace rmc::lasterror {

// Begin, Explain and Note never throw: without memory for a text, the text is lost.
// An export begins: no explanation of an earlier call is left over.
void Begin() noexcept;
// The reason of the failure the current call is about to return (UTF-8; a text
// longer than kMaxText is cut at a whole character).
void Explain(std::string text) noexcept;
inline constexpr size_t kMaxText = 4096;
// After an export with a chart id: on failure (code < 0) keeps the explained text,
// or the code's own words, for the calling thread and, when chart id exists (the
// caller knows the charts), for chart id.
void Note(int id, bool chartExists, int code) noexcept;
// After an export without a chart id: the same for the calling thread only.
void Note(int code) noexcept;
// Chart id's last failure when it exists, else the calling thread's.
std::string Text(int id, bool chartExists);
// Copies Text(id, chartExists) into buffer as a zero-terminated UTF-8 text, cut at a whole
// character when it does not fit; returns the text's full length in bytes (without
// the zero), RMC_E_ARG for a negative size, RMC_E_NULL for a null buffer of size > 0.
int Copy(int id, bool chartExists, char* buffer, int size);
// The chart is gone (deleted, or every chart removed): its text goes with it.
void Forget(int id);
void ForgetAll();
// The words of a result code.
const char* CodeText(int code);

}  // namespace rmc::lasterror
