// rmcsamples OUTDIR
// Writes the sample chart files (samples/*.rmc) by making each chart through the
// library's API, the way a program using rmchart.dll would, and saving it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "rmchart/api/Api.h"
#include "rmchart/rmchart.h"

namespace {

using namespace rmc::api;

// A fixed sequence, so the samples are the same on every run.
uint32_t seed = 20240501;
// Steps the shared seed with a linear congruential formula and maps it to lo..hi, both ends
// included. The uint32_t product wraps at 2^32 by definition, which the sequence relies on. The
// shift drops the low bits, which repeat in short cycles in such a generator. For Next(15, 95) the
// remainder by 81 is 0 to 80, so the result is 15 to 95. hi must not be below lo: hi = lo - 1
// would divide by zero. Each call moves the sequence on for whoever draws next.
int Next(int lo, int hi) {
  seed = seed * 1103515245u + 12345u;
  return lo + int((seed >> 8) % uint32_t(hi - lo + 1));
}

// Fills a region record for AddRegionI. The braces zero the fields not set here, so a field that
// matters to a sample has to be added by name. snprintf cuts a footer that is too long to the
// record's array and still ends it with a zero; the "%s" keeps a percent sign in the footer plain
// text.
RMC_REGIONRECORD Region(int l, int t, int w, int h, const char* footer) {
  RMC_REGIONRECORD r{};
  r.left = l;
  r.top = t;
  r.width = w;
  r.height = h;
  std::snprintf(r.footer, sizeof r.footer, "%s", footer);
  return r;
}

// Fills a caption record but leaves its text empty through the zeroing braces. Callers supply the
// words in one of two ways: SetCaptionText after AddCaptionI, or writing c.text before AddCaptionI
// takes the record.
RMC_CAPTIONRECORD Caption(RMC_COLOR bg, RMC_COLOR text, int size) {
  RMC_CAPTIONRECORD c{};
  c.bgColor = bg;
  c.textColor = text;
  c.fontSize = size;
  c.alignment = 1;
  return c;
}

// Passes the result through unchanged, so a sample can end with it and main can still count the
// failure; the message on stderr is the only place that tells which file it was.
int Check(int result, const char* what) {
  if (result != RMC_OK) std::fprintf(stderr, "rmcsamples: %s failed with %d\n", what, result);
  return result;
}

// The chart the demo program shows at start: a caption strip and one region of 100
// horizontal bars of which 7 are visible.
int MyChart(const std::string& dir) {
  // Each sample function has a chart id of its own, 1 to 9, so no two charts of one run share one.
  // A new sample needs a new id.
  const int id = 1;
  CreateChart(nullptr, id, 0, 0, 525, 475, 0, RMC_CTRLSTYLE3DLIGHT, 0, "paper.jpg", "Tahoma", 1, 0);
  // The strip runs from 5 to 520 of the chart's 525, leaving 5 on both sides. It is added first,
  // so it is region 1 for the caption calls, and the region with the bars is region 2; swapping
  // the two would send every later call to the wrong region.
  RMC_REGIONRECORD cap = Region(5, 5, 515, 24, "");
  AddRegionI(id, &cap);
  RMC_CAPTIONRECORD c = Caption(RMC_COLOR_TRANSPARENT, 0x808000, 14);
  AddCaptionI(id, 1, &c);
  SetCaptionText(id, 1, "Numbra RMChart demo chart");
  AddRegion(id, 10, 35, -5, -5, "Numbra buider software sreate RMChart", 0);
  AddGrid(id, 2, 0xFF5F9EA0, 1, 0, 0, 0, 0, 0);
  // The scale is fixed at 0 to 100 because the bars come from Next(0, 100); 11 marks divide it
  // into 10 steps of 10.
  AddDataAxis(id, 2, RMC_DAXIS_BOTTOM, 0, 100, 11, 8, 0, 0xFFFFFF, RMC_LINE_DASHDOT, 0, "",
              "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB8\xD0\xB7\xD0\xB2\xD0\xBE\xD0\xB4\xD0\xB8\xD1\x82\xD0\xB5\xD0"
              "\xBB\xD1\x8C"
              "\xD0\xBD\xD0\xBE\xD1\x81\xD1\x82\xD1\x8C\r\n\xD1\x82\xD1\x80\xD1\x83\xD0\xB4\xD0\xB0 "
              "\xD1\x80\xD0\xB0\xD0\xB1\xD0\xBE\xD1\x82\xD0\xBD\xD0\xB8\xD0\xBA\xD0\xBE\xD0\xB2 "
              "\xD0\xBF\xD1\x80\xD0\xB5\xD0\xB4\xD0\xBF\xD1\x80\xD0\xB8\xD1\x8F\xD1\x82\xD0\xB8\xD1\x8F",
              "", 0);
  // The axis is made with an empty label list, since the labels are only built in the loop below;
  // SetLaxLabels hands them over once the axis exists.
  AddLabelAxis(id, 2, "", 1, 7, RMC_LAXIS_LEFT, 8, 0, 0, 0xFFFFFF, RMC_LINE_DASHDOT, "");
  std::vector<double> values(100);
  std::vector<RMC_COLOR> colors(100, 0x0047DDF8);
  std::string labels;
  // Takes 100 numbers from the shared sequence. Another count here would change the numbers of
  // every sample that draws afterwards.
  for (int i = 0; i < 100; ++i) {
    values[size_t(i)] = Next(0, 100);
    labels += "Label" + std::to_string(i + 1) + "*";
  }
  AddBarSeries(id, 2, values.data(), 100, 1, RMC_BAR_3D_GRADIENT, 0, 0, 1, 1, 1, 1, 0);
  // Shows 7 of the 100 values starting at 0. SetLaxLabelsRange below is given the same 0 and 7;
  // changing one without the other would put labels beside bars they do not belong to.
  SetSeriesDataRange(id, 2, 1, 0, 7);
  // The count is 7, not the vector's 100: only as many colours as there are visible bars are
  // handed over.
  SetSingleBarColors(id, 2, colors.data(), 7);
  SetLaxLabels(id, 2, labels.c_str());
  SetLaxLabelsRange(id, 2, 0, 7);
  // Saving comes last, because the file can only hold what has been set on the chart by then.
  return Check(WriteRmcFile(id, (dir + "/MyChart.rmc").c_str()), "MyChart.rmc");
}

// Alarms per screen of a plant: vertical 3D columns on a banded grid.
int Barras(const std::string& dir) {
  const int id = 2;
  CreateChart(nullptr, id, 0, 0, 525, 475, 0xFFF5F5F5, RMC_CTRLSTYLE3D, 0, "", "Tahoma", 1, 0);
  RMC_REGIONRECORD cap = Region(5, 5, 515, 26, "");
  AddRegionI(id, &cap);
  RMC_CAPTIONRECORD c = Caption(0xFF336699, 0xFFFFFFFF, 12);
  AddCaptionI(id, 1, &c);
  SetCaptionText(id, 1, "Alarmes por tela - turno 1");
  AddRegion(id, 5, 36, -5, -5, "Alarmes ativos e reconhecidos por tela do supervisorio", 1);
  AddGrid(id, 2, 0xFFFFFFFF, 0, 0, 0, 0, 0, RMC_BICOLOR_DATAAXIS);
  // The fixed range holds the highest value, 51; 7 marks over 0 to 60 are steps of 10. A value
  // above 60 would need a wider range here.
  AddDataAxis(id, 2, RMC_DAXIS_LEFT, 0, 60, 7, 8, 0, 0xFFA0A0A0, RMC_LINE_DOT, 0, "", "Alarmes", "", 0);
  const char* labels = "Caldeira*Turbina*Bombas*Tanques*Esteira*Forno*Prensa*Painel";
  AddLabelAxis(id, 2, labels, 1, 8, RMC_LAXIS_BOTTOM, 8, 0, 0, 0xFF808080, RMC_LINE_SOLID, "Tela");
  const double values[] = {42, 17, 33, 51, 8, 26, 12, 38};
  // The colours follow the height of each value: 8 and 12 share one, 17 and 26 another, 33 and 38
  // a third, 42 and 51 the last. They are written out by hand, so a changed value may need its
  // colour changed too. Labels, values and colours are matched by position, eight of each.
  const RMC_COLOR colors[] = {0xFFDC143C, 0xFFFF8C00, 0xFFFFD700, 0xFFDC143C,
                              0xFF32CD32, 0xFFFF8C00, 0xFF32CD32, 0xFFFFD700};
  AddBarSeries(id, 2, values, 8, 1, RMC_COLUMN_3D_GRADIENT, 0, 0, 0, 1, 1, 1, 0);
  SetSingleBarColors(id, 2, colors, 8);
  return Check(WriteRmcFile(id, (dir + "/Barras_TelaAlarmes.rmc").c_str()), "Barras_TelaAlarmes.rmc");
}

// Four regions of one chart, each with another type of series. Programs that load it
// set the caption of region 1 and the bars of region 2, so those two keep theirs.
void Quarter(int id, int region, const char* title, RMC_COLOR grid, int bicolor) {
  // Gives a region its caption and, if wanted, its grid. The region must have been added already.
  // The title goes into the record before the call, so no SetCaptionText follows, and one longer
  // than the array is cut.
  RMC_CAPTIONRECORD c = Caption(0xFFE0E0E0, 0xFF303030, 10);
  std::snprintf(c.text, sizeof c.text, "%s", title);
  AddCaptionI(id, region, &c);
  // A grid colour of 0 means no grid, and bicolor is then ignored; the pie's region uses this.
  if (grid) AddGrid(id, region, grid, 1, 0, 0, 0, 0, bicolor);
}

// Adds the two axes of a region. The flag moves both together, data axis to the bottom and label
// axis to the left or the other way round, so they never land on the same side. The scale is 0 to
// 100 with 6 marks, in steps of 20, and there are five labels for the five values of a series.
void QuarterAxes(int id, int region, int horizontal) {
  AddDataAxis(id, region, horizontal ? RMC_DAXIS_BOTTOM : RMC_DAXIS_LEFT, 0, 100, 6, 7, 0, 0xFFB0B0B0,
              RMC_LINE_DASH, 0, "", "", "%", 0);
  AddLabelAxis(id, region, "Q1*Q2*Q3*Q4*Q5", 1, 5, horizontal ? RMC_LAXIS_LEFT : RMC_LAXIS_BOTTOM, 7, 0, 0,
               0xFF808080, RMC_LINE_SOLID, "");
}

int FourRegions(const std::string& dir) {
  const int id = 3;
  CreateChart(nullptr, id, 0, 0, 600, 450, 0xFFFFFAF0, RMC_CTRLSTYLEFLATSHADOW, 0, "", "Tahoma", 1, 0);
  // Twenty numbers of the sequence, as ever, so the samples after this one stay the same.
  auto values = [] {
    // The limits 15 and 95 keep each value inside the fixed 0 to 100 scale of QuarterAxes. The
    // function calls this four times, for north, south, east and west, each in a statement of its
    // own, so which region gets which numbers is settled by the order of those statements.
    std::vector<double> v(5);
    for (double& x : v) x = Next(15, 95);
    return v;
  };
  // Region 1: a line with markers and the value of each point.
  AddRegion(id, 5, 5, 290, 215, "", 1);
  Quarter(id, 1, "North: line", 0xFFF0F8FF, 0);
  QuarterAxes(id, 1, 0);
  const std::vector<double> north = values();
  AddLineSeries(id, 1, north.data(), 5, 0xFF4682B4, 2, RMC_LINE_SOLID, RMC_MARKER_CIRCLE, 8, 0, 1);
  // Region 2: gradient bars on bands of the label axis.
  AddRegion(id, 300, 5, -10, 215, "", 1);
  Quarter(id, 2, "South: bars", 0xFFFFF8DC, RMC_BICOLOR_LABELAXIS);
  QuarterAxes(id, 2, 0);
  const std::vector<double> south = values();
  AddBarSeries(id, 2, south.data(), 5, 1, RMC_BAR_FLAT_GRADIENT2, 0, 0xFFCD5C5C, 0, 0, 1, 1, 0);
  // Region 3: each quarter's share of the year as a pie, named in a legend.
  AddRegion(id, 5, 225, 290, -10, "", 1);
  // A pie has no scale, so this region gets neither a grid nor a call to QuarterAxes.
  Quarter(id, 3, "East: share", 0, 0);
  const std::vector<double> east = values();
  const RMC_COLOR slices[] = {0xFF2E8B57, 0xFF66CDAA, 0xFF4682B4, 0xFFDAA520, 0xFFCD5C5C};
  AddPieSeries(id, 3, east.data(), 5, slices, 5, "Q1*Q2*Q3*Q4*Q5", 0, 0, RMC_LABEL_PERCENT);
  AddLegend(id, 3, RMC_LEGEND_RIGHT, "", 8, 0, 0xFFFFFFFF, 1);
  // Region 4: a see-through area of what was reached over the one of the target.
  AddRegion(id, 300, 225, -10, -10, "", 1);
  Quarter(id, 4, "West: area", 0xFFE6E6FA, RMC_BICOLOR_DATAAXIS);
  QuarterAxes(id, 4, 0);
  // Only west draws from the sequence; the target is a fixed list and does not move it.
  const std::vector<double> west = values(), target = {50, 55, 60, 65, 70};
  // The target goes in first, making it series 1 and west series 2. The overlap and the two
  // SetSeriesName calls below depend on this order.
  AddAreaSeries(id, 4, target.data(), 5, 0xFFFF8C00, 2, RMC_LINE_DASH, RMC_MARKER_NONE, 0, 0, 1);
  AddAreaSeries(id, 4, west.data(), 5, 0xFF8A2BE2, 2, RMC_LINE_SOLID, RMC_MARKER_DIAMOND, 8, 1, 1);
  SetSeriesName(id, 4, 1, "Target");
  SetSeriesName(id, 4, 2, "Actual");
  AddLegend(id, 4, RMC_LEGEND_TOP, "", 7, 0, 0xFFFFFFFF, 0);
  return Check(WriteRmcFile(id, (dir + "/4 regions.rmc").c_str()), "4 regions.rmc");
}

// Tank levels of a plant as shares of what is stored: a pie with the lowest tank drawn out.
int Pizza(const std::string& dir) {
  const int id = 4;
  CreateChart(nullptr, id, 0, 0, 525, 475, 0xFFF8F8FF, RMC_CTRLSTYLE3D, 0, "", "Tahoma", 1, 0);
  RMC_REGIONRECORD cap = Region(5, 5, 515, 26, "");
  AddRegionI(id, &cap);
  RMC_CAPTIONRECORD c = Caption(0xFF2F4F4F, 0xFFFFFFFF, 12);
  AddCaptionI(id, 1, &c);
  SetCaptionText(id, 1, "N\xC3\xADvel dos tanques - volume armazenado");
  AddRegion(id, 5, 36, -5, -5, "Volume em m\xC2\xB3 por tanque, leitura das 08:00", 1);
  // These are amounts, not percentages; the shares come from their sum, 348. The lowest tank, 18,
  // is 18 / 348, about 5.2 % of the pie.
  const double levels[] = {78, 45, 62, 18, 91, 54};
  const RMC_COLOR colors[] = {0xFF1F77B4, 0xFF2CA02C, 0xFFFF7F0E, 0xFFD62728, 0xFF9467BD, 0xFF17BECF};
  // The 4 picks the slice to draw out, counted from 1: the fourth value, 18, is the lowest. If the
  // levels change so that another tank is lowest, this number has to change with them.
  AddPieSeries(id, 2, levels, 6, colors, 6,
               "TQ-01 \xC3\x81gua*TQ-02 \xC3\x93leo*TQ-03 Diesel*TQ-04 Soda*TQ-05 Xarope*TQ-06 Reuso", 0, 4,
               RMC_LABEL_PERCENT);
  AddLegend(id, 2, RMC_LEGEND_RIGHT, "", 9, 0, 0xFFFFFFFF, 1);
  return Check(WriteRmcFile(id, (dir + "/Pizza_TelaTanques.rmc").c_str()), "Pizza_TelaTanques.rmc");
}

// Alarm classes of a shift as a donut, beside the alarms raised and acknowledged per hour.
int DonutAndXY(const std::string& dir) {
  const int id = 5;
  CreateChart(nullptr, id, 0, 0, 640, 450, 0xFFFAFAFA, RMC_CTRLSTYLE3DLIGHT, 0, "", "Tahoma", 1, 0);
  RMC_REGIONRECORD cap = Region(5, 5, 630, 26, "");
  AddRegionI(id, &cap);
  RMC_CAPTIONRECORD c = Caption(0xFF8B1A1A, 0xFFFFFFFF, 12);
  AddCaptionI(id, 1, &c);
  SetCaptionText(id, 1, "Alarmes do turno 1");
  // The donut of classes.
  AddRegion(id, 5, 36, 240, -5, "", 1);
  RMC_CAPTIONRECORD c2 = Caption(0xFFEEEEEE, 0xFF303030, 9);
  std::snprintf(c2.text, sizeof c2.text, "%s", "Por classe");
  AddCaptionI(id, 2, &c2);
  const double classes[] = {7, 19, 34, 52, 23};
  const RMC_COLOR colors[] = {0xFFB22222, 0xFFFF8C00, 0xFFFFC107, 0xFF4682B4, 0xFF8FBC8F};
  // The literal is broken before "dio" on purpose: a hex escape takes in every hex digit after it,
  // and d is one, so joined up the escape would swallow the letter.
  AddDonutSeries(id, 2, classes, 5, colors, 5,
                 "Cr\xC3\xADtico*Alto*M\xC3\xA9"
                 "dio*Baixo*Informativo",
                 0, 1, RMC_LABEL_VALUE, 55);
  AddLegend(id, 2, RMC_LEGEND_BOTTOM, "", 8, 0, 0xFFFFFFFF, 0);
  // Alarms over the shift's hours.
  AddRegion(id, 250, 36, -5, -5, "Alarmes por hora, 06:00 a 14:00", 1);
  RMC_CAPTIONRECORD c3 = Caption(0xFFEEEEEE, 0xFF303030, 9);
  std::snprintf(c3.text, sizeof c3.text, "%s", "Ao longo do turno");
  AddCaptionI(id, 3, &c3);
  AddGrid(id, 3, 0xFFFFFFFF, 0, 0, 0, 0, 0, RMC_BICOLOR_DATAAXIS);
  AddDataAxis(id, 3, RMC_DAXIS_LEFT, 0, 30, 7, 8, 0, 0xFFC0C0C0, RMC_LINE_DOT, 0, "", "Alarmes", "", 0);
  // An XY series is placed by numbers on both axes, so this region has an X axis in place of a
  // label axis. Its 9 marks from 6 to 14 fall on the full hours.
  AddXAxis(id, 3, RMC_DAXIS_BOTTOM, 6, 14, 9, 8, 0, 0xFFC0C0C0, RMC_LINE_DOT, 0, "", "Hora", "h", 0);
  std::vector<double> hours, raised, acked;
  // 33 points a quarter of an hour apart, both ends included: i = 0 gives 6 and i = 32 gives 6 + 8
  // = 14, the ends of the X axis.
  for (int i = 0; i <= 32; ++i) {
    const double h = 6 + i * 0.25;
    hours.push_back(h);
    // A base of 8, a squared sine that swells to 10 near 9.6 h and is back at 0 near 13.2 h, and 0
    // to 6 of scatter. The sum stays between 8 and 24, inside the axis of 0 to 30.
    raised.push_back(8 + 10 * std::sin((h - 6) / 2.3) * std::sin((h - 6) / 2.3) + Next(0, 6));
    // Acknowledged alarms lie 3 to 8 below the raised ones of the same point, so raised must be
    // pushed first. With the base of 8 the lowest result is 8 - 3 - 5 = 0; the max keeps it from
    // going negative should those numbers change.
    acked.push_back(std::max(0.0, raised.back() - 3 - Next(0, 5)));
  }
  AddXYSeries(id, 3, hours.data(), raised.data(), int(hours.size()), 0xFFB22222, RMC_MARKER_CIRCLE, 7, 2,
              RMC_LINE_SOLID);
  AddXYSeries(id, 3, hours.data(), acked.data(), int(hours.size()), 0xFF4682B4, RMC_MARKER_DIAMOND, 8, 2,
              RMC_LINE_DASH);
  SetSeriesName(id, 3, 1, "Disparados");
  SetSeriesName(id, 3, 2, "Reconhecidos");
  AddLegend(id, 3, RMC_LEGEND_TOP, "", 8, 0, 0xFFFFFFFF, 1);
  return Check(WriteRmcFile(id, (dir + "/DonutAndXY_TelaAlarmes.rmc").c_str()), "DonutAndXY_TelaAlarmes.rmc");
}

// Sales of three regions per product line, side by side in 3D, with the values above
// the bars, a legend, and product names long enough to be turned.
int Grouped(const std::string& dir) {
  const int id = 6;
  CreateChart(nullptr, id, 0, 0, 600, 450, 0xFFFFFFFF, RMC_CTRLSTYLE3DLIGHT, 0, "", "Tahoma", 1, 0);
  RMC_REGIONRECORD cap = Region(5, 5, 590, 26, "");
  AddRegionI(id, &cap);
  RMC_CAPTIONRECORD c = Caption(0xFF2F4F4F, 0xFFFFFFFF, 12);
  AddCaptionI(id, 1, &c);
  SetCaptionText(id, 1, "Vendas por linha de produto - 1\xC2\xBA semestre");
  AddRegion(id, 5, 36, -5, -5, "Milhares de unidades", 1);
  AddGrid(id, 2, 0xFFF8F8FF, 0, 0, 0, 0, 0, RMC_BICOLOR_NONE);
  // No range or mark count is given here (three zeros), unlike the axes with fixed limits in the
  // earlier samples.
  AddDataAxis(id, 2, RMC_DAXIS_LEFT, 0, 0, 0, 8, 0, 0xFFC0C0C0, RMC_LINE_DOT, 0, "", "Unidades", "", 0);
  // The list is broken before "fugas" because f is a hex digit and would be read as part of the
  // escape in front of it. The six names match the six values of each series by position.
  AddLabelAxis(id, 2,
               "V\xC3\xA1lvulas de esfera*Bombas centr\xC3\xAD"
               "fugas*Sensores de n\xC3\xADvel*"
               "Inversores de frequ\xC3\xAAncia*Pain\xC3\xA9is el\xC3\xA9tricos*Medidores de vaz\xC3\xA3o",
               1, 6, RMC_LAXIS_BOTTOM, 8, 0, 0, 0xFF808080, RMC_LINE_SOLID, "");
  SetLaxLabelFit(id, 2, RMC_LABELFIT_TURN45);
  const double north[] = {42, 35, 18, 27, 12, 31}, south[] = {38, 41, 22, 19, 16, 25},
               east[] = {25, 29, 30, 24, 9, 17};
  // The three series share one type and one count, which lets them stand side by side for each
  // product. The order of these calls gives the series numbers 1 to 3 used for the names below.
  AddBarSeries(id, 2, north, 6, RMC_BARTYPE_GROUPED, RMC_BAR_3D_GRADIENT, 0, 0xFF4682B4, 0, 1, 0, 1, 0);
  AddBarSeries(id, 2, south, 6, RMC_BARTYPE_GROUPED, RMC_BAR_3D_GRADIENT, 0, 0xFFCD5C5C, 0, 1, 0, 1, 0);
  AddBarSeries(id, 2, east, 6, RMC_BARTYPE_GROUPED, RMC_BAR_3D_GRADIENT, 0, 0xFF9ACD32, 0, 1, 0, 1, 0);
  SetSeriesName(id, 2, 1, "Norte");
  SetSeriesName(id, 2, 2, "Sul");
  SetSeriesName(id, 2, 3, "Leste");
  AddLegend(id, 2, RMC_LEGEND_TOP, "", 8, 0, 0xFFFFFFFF, 0);
  return Check(WriteRmcFile(id, (dir + "/Barras_Agrupadas.rmc").c_str()), "Barras_Agrupadas.rmc");
}

// The energy a plant used per month by source: stacked, and the same as shares of 100 %.
int Stacked(const std::string& dir) {
  const int id = 7;
  CreateChart(nullptr, id, 0, 0, 640, 450, 0xFFFAFAFA, RMC_CTRLSTYLE3D, 0, "", "Tahoma", 1, 0);
  RMC_REGIONRECORD cap = Region(5, 5, 630, 26, "");
  AddRegionI(id, &cap);
  RMC_CAPTIONRECORD c = Caption(0xFF336699, 0xFFFFFFFF, 12);
  AddCaptionI(id, 1, &c);
  SetCaptionText(id, 1, "Energia consumida por fonte");
  const char* months = "Jan*Fev*Mar*Abr*Mai*Jun";
  // Both regions are fed from these same arrays. For Jan the stack is 310 + 120 + 80 = 510 MWh on
  // the left, and on the right the shares are about 60.8, 23.5 and 15.7 %.
  const double grid[] = {310, 290, 270, 240, 260, 300}, solar[] = {120, 135, 150, 170, 160, 140},
               gas[] = {80, 70, 75, 60, 55, 65};
  const char* names[] = {"Rede", "Solar", "G\xC3\xA1s"};
  const RMC_COLOR colors[] = {0xFF708090, 0xFFFFC107, 0xFF20B2AA};
  // Pass 0 builds region 2 with the amounts, pass 1 region 3 with the shares. Region 1 is the
  // caption strip, hence the 2 + k.
  for (int k = 0; k < 2; ++k) {
    const int region = 2 + k;
    // The left region spans 5 to 317 and the right one starts at 322, which leaves a gap of 5
    // between them.
    AddRegion(id, k == 0 ? 5 : 322, 36, k == 0 ? 312 : -5, -5, k == 0 ? "MWh" : "% do total", 1);
    AddGrid(id, region, 0xFFFFFFFF, 0, 0, 0, 0, 0, RMC_BICOLOR_DATAAXIS);
    AddDataAxis(id, region, RMC_DAXIS_LEFT, 0, 0, 0, 8, 0, 0xFFC0C0C0, RMC_LINE_DOT, 0, "", "", k ? "%" : "",
                0);
    AddLabelAxis(id, region, months, 1, 6, RMC_LAXIS_BOTTOM, 8, 0, 0, 0xFF808080, RMC_LINE_SOLID, "");
    const int type = k == 0 ? RMC_BARTYPE_STACKED : RMC_BARTYPE_STACKED100;
    const double* series[] = {grid, solar, gas};
    // Position i ties together the array, its colour and its name; series are numbered from 1,
    // hence i + 1.
    for (int i = 0; i < 3; ++i) {
      AddBarSeries(id, region, series[i], 6, type, k == 0 ? RMC_BAR_FLAT_GRADIENT1 : RMC_BAR_FLAT, 0,
                   colors[i], 0, 1, 1, 1, 0);
      SetSeriesName(id, region, i + 1, names[i]);
    }
    AddLegend(id, region, RMC_LEGEND_BOTTOM, "", 8, 0, 0xFFFFFFFF, 0);
  }
  return Check(WriteRmcFile(id, (dir + "/Barras_Empilhadas.rmc").c_str()), "Barras_Empilhadas.rmc");
}

// A result that goes below zero: monthly balance as horizontal bars growing left and right
// of 0, and income against costs stacked apart above and below 0.
int Negative(const std::string& dir) {
  const int id = 8;
  CreateChart(nullptr, id, 0, 0, 640, 450, 0xFFFFFFFF, RMC_CTRLSTYLE3DLIGHT, 0, "", "Tahoma", 1, 0);
  RMC_REGIONRECORD cap = Region(5, 5, 630, 26, "");
  AddRegionI(id, &cap);
  RMC_CAPTIONRECORD c = Caption(0xFF8B1A1A, 0xFFFFFFFF, 12);
  AddCaptionI(id, 1, &c);
  SetCaptionText(id, 1, "Resultado mensal");
  const char* months = "Jan*Fev*Mar*Abr*Mai*Jun*Jul*Ago";
  AddRegion(id, 5, 36, 312, -5, "Saldo, mil R$", 1);
  AddGrid(id, 2, 0xFFF5F5F5, 0, 0, 0, 0, 0, RMC_BICOLOR_NONE);
  AddDataAxis(id, 2, RMC_DAXIS_BOTTOM, 0, 0, 0, 8, 0, 0xFFC0C0C0, RMC_LINE_DOT, 0, "", "", "", 0);
  AddLabelAxis(id, 2, months, 1, 8, RMC_LAXIS_LEFT, 8, 0, 0, 0xFF808080, RMC_LINE_SOLID, "");
  // Each balance is the sum of the four series of region 3 for that month: Jan 40 + 12 - 25 - 15 =
  // 12, Fev 35 + 10 - 26 - 27 = -8. The numbers are typed in twice, so a change to one region has
  // to be carried to the other.
  const double balance[] = {12, -8, 5, -15, 22, 9, -3, 17};
  AddBarSeries(id, 2, balance, 8, RMC_BARTYPE_GROUPED, RMC_BAR_HOVER, 0, 0xFF3CB371, 1, 1, 0, 1, 0);
  RMC_COLOR signs[8];
  // Colours each bar by its sign: Fev, Abr and Jul, with -8, -15 and -3, get the red one. A
  // balance of exactly 0 would count as positive.
  for (int i = 0; i < 8; ++i) signs[i] = balance[i] < 0 ? 0xFFDC143C : 0xFF3CB371;
  SetSingleBarColors(id, 2, signs, 8);
  AddRegion(id, 322, 36, -5, -5, "Receitas acima de 0, custos abaixo", 1);
  AddGrid(id, 3, 0xFFFFFFFF, 0, 0, 0, 0, 0, RMC_BICOLOR_DATAAXIS);
  AddDataAxis(id, 3, RMC_DAXIS_LEFT, 0, 0, 0, 8, 0, 0xFFC0C0C0, RMC_LINE_DOT, 0, "", "", "", 0);
  AddLabelAxis(id, 3, months, 1, 8, RMC_LAXIS_BOTTOM, 8, 0, 0, 0xFF808080, RMC_LINE_SOLID, "");
  // Costs are stored as negative numbers, since the sign decides the side of 0 a piece is stacked
  // on. For Jan the pieces reach 52 above and 40 below.
  const double sales[] = {40, 35, 42, 30, 50, 44, 38, 47}, services[] = {12, 10, 11, 9, 14, 13, 12, 15},
               staff[] = {-25, -26, -25, -27, -26, -28, -27, -27},
               material[] = {-15, -27, -23, -27, -16, -20, -26, -18};
  const double* series[] = {sales, services, staff, material};
  const char* names[] = {"Vendas", "Servi\xC3\xA7os", "Pessoal", "Material"};
  const RMC_COLOR colors[] = {0xFF2E8B57, 0xFF66CDAA, 0xFFCD5C5C, 0xFFF4A460};
  for (int i = 0; i < 4; ++i) {
    AddBarSeries(id, 3, series[i], 8, RMC_BARTYPE_STACKED, RMC_COLUMN_3D, 0, colors[i], 0, 0, 0, 1, 0);
    SetSeriesName(id, 3, i + 1, names[i]);
  }
  AddLegend(id, 3, RMC_LEGEND_BOTTOM, "", 8, 0, 0xFFFFFFFF, 0);
  return Check(WriteRmcFile(id, (dir + "/Barras_Negativas.rmc").c_str()), "Barras_Negativas.rmc");
}

// Values over six powers of ten on a logarithmic axis, with labels wrapped to their slots.
int Logarithmic(const std::string& dir) {
  const int id = 9;
  CreateChart(nullptr, id, 0, 0, 525, 400, 0xFFFFFFFF, RMC_CTRLSTYLE3DLIGHT, 0, "", "Tahoma", 1, 0);
  RMC_REGIONRECORD cap = Region(5, 5, 515, 26, "");
  AddRegionI(id, &cap);
  RMC_CAPTIONRECORD c = Caption(0xFF483D8B, 0xFFFFFFFF, 12);
  AddCaptionI(id, 1, &c);
  SetCaptionText(id, 1, "Eventos registrados por subsistema");
  AddRegion(id, 5, 36, -5, -5, "Escala logar\xC3\xADtmica", 1);
  AddGrid(id, 2, 0xFFFFFFFF, 0, 0, 0, 0, 0, RMC_BICOLOR_NONE);
  AddDataAxis(id, 2, RMC_DAXIS_LEFT, 0, 0, 0, 8, 0, 0xFFA0A0A0, RMC_LINE_SOLID, 0, "", "Eventos", "", 0);
  // The axis has to exist before its scale can be changed, so this follows AddDataAxis.
  SetDaxScale(id, 2, RMC_SCALE_LOG);
  AddLabelAxis(id, 2,
               "Controle de caldeira*Rede de campo*Hist\xC3\xB3rico de alarmes*Interface do operador*"
               "Servidor OPC",
               1, 5, RMC_LAXIS_BOTTOM, 8, 0, 0, 0xFF808080, RMC_LINE_SOLID, "");
  SetLaxLabelFit(id, 2, RMC_LABELFIT_AUTO);
  // Every value must be above 0, as a logarithm has no place for 0 or less. On this scale 3 lies
  // at about 0.5 and 310000 at about 5.5 powers of ten; on a linear one the first bar would be a
  // hundred-thousandth of the last and could not be seen.
  const double events[] = {3, 48, 950, 12500, 310000};
  AddBarSeries(id, 2, events, 5, RMC_BARTYPE_GROUPED, RMC_COLUMN_3D_GRADIENT, 0, 0xFF6A5ACD, 0, 1, 0, 1, 0);
  return Check(WriteRmcFile(id, (dir + "/Escala_Log.rmc").c_str()), "Escala_Log.rmc");
}

}  // namespace

// Exit codes: 0 when all the files were written, 1 for wrong usage, 2 when at least one file
// failed. The folder's name is joined to each file name with a slash, and main does not create the
// folder.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: rmcsamples OUTDIR\n");
    return 1;
  }
  std::string dir = argv[1];
  // Each comparison counts as 0 or 1, and they are added rather than joined with ||, which would
  // stop at the first failure: one file that cannot be written does not keep the others from being
  // tried.
  int failed = (MyChart(dir) != RMC_OK) + (Barras(dir) != RMC_OK) + (FourRegions(dir) != RMC_OK) +
               (Pizza(dir) != RMC_OK) + (DonutAndXY(dir) != RMC_OK) + (Grouped(dir) != RMC_OK) +
               (Stacked(dir) != RMC_OK) + (Negative(dir) != RMC_OK) + (Logarithmic(dir) != RMC_OK);
  return failed ? 2 : 0;
}
