// The monkey's user actions over the three windows of chartdemo.exe.
#pragma once

#include <windows.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/e2e/AppDriver.h"

namespace monkey {

// A fixed generator (mt19937 is the same sequence everywhere), so a seed
// replays the same actions.
class Rng {
 public:
  explicit Rng(uint32_t seed) : gen_(seed) {}
  int Below(int n) { return n <= 0 ? 0 : int(gen_() % uint32_t(n)); }
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <class T>
  const T& Pick(const std::vector<T>& v) {
    return v[size_t(Below(int(v.size())))];
  }

 private:
  std::mt19937 gen_;
};

// The program's windows as the monkey knows them.
struct World {
  DWORD Pid = 0;
  std::string Folder;  // the program's working folder
  HWND Main = nullptr;
  e2e::MainControls C{};
  // Found the first time each window is opened.
  HWND DataForm = nullptr;
  e2e::DataControls D{};
  HWND GridForm = nullptr;
  e2e::GridControls G{};
  // Messages the current action posted (each must be worked off in time too).
  int Posted = 0;
  // Saves of a plain file name that wrote no file.
  std::vector<std::string> SaveFaults;
  bool DataVisible() const { return DataForm && IsWindowVisible(DataForm); }
  bool GridVisible() const { return GridForm && IsWindowVisible(GridForm); }
  // Every top-level form that is shown now.
  std::vector<HWND> VisibleForms() const;
};

// Opens "Add data" / "Grid seting" with their main-window buttons and finds
// their controls; false (with why) when the window did not come.
bool OpenData(World& w, std::string& why);
bool OpenGrid(World& w, std::string& why);

// A fixed tour of every window and file, run before the random actions so
// that caches the program fills once are filled before counting starts.
// Returns false with why when a step cannot be done.
bool WarmUp(World& w, std::string& why);

// Brings the program to one fixed state (child windows closed, designed size,
// the shipped samples back in place and one of them loaded, count 7), so that
// two samples taken after it compare like with like.
void Normalize(World& w, const std::string& sourceFolder);

// Picks one weighted action, does it, and describes what it did.
std::string RandomAction(World& w, Rng& rng);

}  // namespace monkey
