// ChartFile: the chart file format (UTF-8 JSON, format "rmchart", version 3;
// version 2 files, without bar types, logarithmic axes and label fitting, and
// version 1 files, which hold bar series only, still load) and
// the file operations that load and save it safely. Portable: no Windows header.
// docs/rmc-format.md describes the format for people who write files by hand.
#pragma once

#include <string>
#include <string_view>

#include "format/PicturePath.h"
#include "model/Model.h"

namespace rmc {
class TextSource;
}

namespace rmc {

inline constexpr const char* kFormatName = "rmchart";
inline constexpr int kFormatVersion = 3;
// The oldest version the reader takes.
inline constexpr int kFormatFirstVersion = 1;

// The whole model as JSON text.
std::string WriteChartText(const Chart& c);
// Parses and validates text; on success fills out and returns 0, otherwise returns
// RMC_E_FORMAT (or the Validate code) and leaves out unchanged. error gets a short reason.
// The picture it names is read from inside pictures (by default the working
// folder) when the name keeps PicturePath.h's rule, else never (out.pictureFile).
int ReadChartText(std::string_view text, Chart& out, std::string* error = nullptr,
                  const PictureBase& pictures = {});
// The same for a text read in pieces (twice: a survey, then the reading); RMC_E_FILE
// when it cannot be read from its start again.
int ReadChartSource(TextSource& text, Chart& out, std::string* error = nullptr,
                    const PictureBase& pictures = {});

// Reads the whole file (at most Limits::kMaxFileBytes) into text: 0 or RMC_E_FILE / RMC_E_FORMAT.
int ReadFileBytes(const std::string& path, std::string& text);
// Writes text to a temporary file beside path and then replaces path by it in one step,
// so a failed save leaves the previous file as it was. 0 or RMC_E_FILE.
int ReplaceFileAtomically(const std::string& path, const std::string& text);

// Makes the next saves fail at one step, for the tests of what a failed save leaves.
enum class SaveFault { None, WhileWriting, AtReplace };
void SetSaveFaultForTests(SaveFault f);

// The two together. The file's picture is read from pictureFolder when one is given
// (a caller's choice, which lets absolute paths inside it through), else from the
// folder of path.
int LoadChartFile(const std::string& path, Chart& out, std::string* error = nullptr,
                  const std::string& pictureFolder = {});
int SaveChartFile(const std::string& path, const Chart& c);

}  // namespace rmc
