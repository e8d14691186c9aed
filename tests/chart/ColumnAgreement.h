// What the column component must show, for the property tests that drive it
// with random sequences of new data, count changes, scrolls and random
// colours (against the recording stand-in and end to end): a model of the
// rows loaded, their colours and the count asked for, and the check that the
// bars shown from a first index are exactly those rows. Header only, portable.
#pragma once

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace colprop {

// The main window's bar colour, passed to the library as it stands.
constexpr uint32_t kBarColor = 0x0047DDF8;

// The bars the library shows, in slot order.
struct TShown {
  std::vector<double> Values;
  std::vector<std::string> Labels;
  std::vector<uint32_t> Colours;  // 0: the library's default colour
};

struct TModel {
  std::vector<std::string> Labels;
  std::vector<double> Values;
  // A row's colour; unknown after "Random colors" until it has been seen.
  std::vector<std::optional<uint32_t>> Colours;
  int Asked = 7;  // the count the user asked for

  int Rows() const { return int(Values.size()); }
  int Visible() const { return Asked < 0 ? 0 : (Asked > Rows() ? Rows() : Asked); }
  int Highest() const { return Rows() - Visible(); }

  // Rows "t<tag>r<i>;<value>" joined by CR LF; the model takes them as new data.
  std::string NewData(int rows, int tag) {
    std::string text;
    Labels.clear();
    Values.clear();
    for (int i = 0; i < rows; ++i) {
      const std::string label = "t" + std::to_string(tag) + "r" + std::to_string(i);
      const int value = (i * 37 + tag * 11) % 1000 - 100;
      Labels.push_back(label);
      Values.push_back(value);
      text += label + ";" + std::to_string(value) + "\r\n";
    }
    // Rows keep the colours they had; rows past them have the bar colour.
    if (Colours.size() < size_t(rows)) Colours.resize(size_t(rows), kBarColor);
    return text;
  }
  // Every row gets a new colour (known when the caller can tell it).
  void RandomColours(const std::vector<std::optional<uint32_t>>& fresh) { Colours = fresh; }
  // Rows of unknown colour take the colour they are shown in.
  void Learn(int first, const TShown& s) {
    for (size_t i = 0; i < s.Colours.size() && size_t(first) + i < Colours.size(); ++i)
      if (!Colours[size_t(first) + i]) Colours[size_t(first) + i] = s.Colours[i];
  }
};

// Empty when the bars shown are the visible rows from first, with their own
// labels, values and colours, and nothing else; otherwise what differs.
inline std::string Disagreement(const TModel& m, int first, const TShown& s) {
  std::ostringstream o;
  const int n = m.Visible();
  if (first < 0 || first > m.Highest()) o << "first index " << first << " outside 0.." << m.Highest() << "; ";
  if (int(s.Values.size()) != n) o << s.Values.size() << " bars for " << n << " visible rows; ";
  if (int(s.Labels.size()) != n) o << s.Labels.size() << " labels for " << n << " visible rows; ";
  if (int(s.Colours.size()) < int(s.Values.size())) o << s.Colours.size() << " colours; ";
  for (int i = 0; i < n && first + i < m.Rows() && first >= 0; ++i) {
    const size_t row = size_t(first + i);
    if (size_t(i) < s.Values.size() && s.Values[size_t(i)] != m.Values[row])
      o << "bar " << i << " value " << s.Values[size_t(i)] << " is not row " << row << "'s " << m.Values[row]
        << "; ";
    if (size_t(i) < s.Labels.size() && s.Labels[size_t(i)] != m.Labels[row])
      o << "bar " << i << " label " << s.Labels[size_t(i)] << " is not row " << row << "'s " << m.Labels[row]
        << "; ";
    if (size_t(i) < s.Colours.size() && m.Colours[row] && s.Colours[size_t(i)] != *m.Colours[row])
      o << "bar " << i << " colour " << std::hex << s.Colours[size_t(i)] << " is not row " << std::dec << row
        << "'s " << std::hex << *m.Colours[row] << std::dec << "; ";
  }
  return o.str();
}

}  // namespace colprop
