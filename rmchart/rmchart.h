/* rmchart.h - the public interface of rmchart.dll, the project's charting library.
 *
 * Plain C, stdcall, undecorated export names (RMC_DRAW, not _RMC_DRAW@4).
 * Every function returns 0 (RMC_OK) on success or one of the negative RMC_E_* codes;
 * RMC_RND returns the number it draws. A failing call changes nothing, except
 * RMC_E_IMAGE of the two create calls: the chart is made, without its picture.
 * Texts are zero-terminated 8-bit strings. By default they are in the ANSI code page
 * of the calling process (CP_ACP), as programs written for ANSI text pass them; a
 * program whose texts are UTF-8 says so once with RMC_SETTEXTCODEPAGE(RMC_CP_UTF8).
 * Either way the library keeps, draws and saves every text as Unicode (chart files
 * are UTF-8), and file and picture names reach the file system as Unicode names.
 * Colours are 0xAARRGGBB: 0 = the library's default, 0xFFFFFFFE = transparent,
 * a value whose top byte is 0 is the opaque colour 0xFFRRGGBB.
 * docs/rmchart-api.md describes every argument.
 */
#ifndef RMCHART_H
#define RMCHART_H

#ifdef _WIN32
#define RMC_CALL __stdcall
/* The header includes <windows.h> where the compiler has it, as programs written for
 * it expect; RMC_NO_WINDOWS_H defined before it keeps <windows.h> out. Without
 * <windows.h> the chart's parent is a struct HWND__ *, which is the type <windows.h>
 * gives HWND (STRICT, its default): <windows.h> may then come before this header, after
 * it or not at all. (With NO_STRICT, HWND is a void *: include <windows.h> first.) */
#ifndef RMC_NO_WINDOWS_H
#if defined(__has_include)
#if __has_include(<windows.h>)
#include <windows.h>
#endif
#else
#include <windows.h>
#endif
#endif
#ifdef _WINDEF_
typedef HWND RMC_HWND;
#else
struct HWND__;
typedef struct HWND__* RMC_HWND;
#endif
#else
#define RMC_CALL
typedef void* RMC_HWND;
#endif

/* The names are exported by rmchart.def; nothing else is needed to import them. */
#define RMC_EXPORT

/* The version of this header; RMC_GETVERSION gives the version of the loaded DLL,
 * in the same form as RMCHART_VERSION: (major << 16) | (minor << 8) | patch. */
#define RMCHART_VERSION_MAJOR 1
#define RMCHART_VERSION_MINOR 1
#define RMCHART_VERSION_PATCH 0
#define RMCHART_VERSION_STRING "1.1.0"
#define RMCHART_VERSION ((RMCHART_VERSION_MAJOR << 16) | (RMCHART_VERSION_MINOR << 8) | RMCHART_VERSION_PATCH)

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned int RMC_COLOR; /* 0xAARRGGBB */

#define RMC_COLOR_DEFAULT 0x00000000u
#define RMC_COLOR_TRANSPARENT 0xFFFFFFFEu

/* Result codes. */
#define RMC_OK 0
#define RMC_E_CHART (-1)     /* no chart with this id */
#define RMC_E_REGION (-2)    /* no region with this number in the chart */
#define RMC_E_SERIES (-3)    /* no series with this number in the region */
#define RMC_E_NULL (-4)      /* a pointer argument is null */
#define RMC_E_ARG (-5)       /* an argument is outside its allowed values */
#define RMC_E_RANGE (-6)     /* a range reaches past the data */
#define RMC_E_TEXT (-7)      /* a text is longer than its field or limit */
#define RMC_E_FILE (-8)      /* a file cannot be read or written */
#define RMC_E_FORMAT (-9)    /* a chart file is malformed, truncated or too large */
#define RMC_E_IMAGE (-10)    /* a picture file is missing or cannot be decoded */
#define RMC_E_MISSING (-11)  /* the region has no caption, grid, data axis or label axis to change */
#define RMC_E_LIMIT (-12)    /* too many charts, regions or series */
#define RMC_E_WINDOW (-13)   /* the chart window or its bitmap cannot be made */
#define RMC_E_INTERNAL (-14) /* out of memory or another unexpected failure */

/* Control styles. */
#define RMC_CTRLSTYLEFLAT 0
#define RMC_CTRLSTYLEFLATSHADOW 1
#define RMC_CTRLSTYLE3D 2
#define RMC_CTRLSTYLE3DLIGHT 3
#define RMC_CTRLSTYLEIMAGE 4
#define RMC_CTRLSTYLEIMAGETILED 5

/* Axis placements: a data axis takes 1-4, a label axis 5-8 (either set works for both). */
#define RMC_DAXIS_LEFT 1
#define RMC_DAXIS_RIGHT 2
#define RMC_DAXIS_TOP 3
#define RMC_DAXIS_BOTTOM 4
#define RMC_LAXIS_LEFT 5
#define RMC_LAXIS_RIGHT 6
#define RMC_LAXIS_TOP 7
#define RMC_LAXIS_BOTTOM 8

/* Line styles. */
#define RMC_LINE_SOLID 0
#define RMC_LINE_DASH 1
#define RMC_LINE_DOT 2
#define RMC_LINE_DASHDOT 3
#define RMC_LINE_DASHDOTDOT 4
#define RMC_LINE_NONE 6

/* Bar styles. */
#define RMC_BAR_FLAT 1
#define RMC_BAR_FLAT_GRADIENT1 2
#define RMC_BAR_FLAT_GRADIENT2 3
#define RMC_BAR_HOVER 4
#define RMC_COLUMN_FLAT 5
#define RMC_BAR_3D 6
#define RMC_BAR_3D_GRADIENT 7
#define RMC_COLUMN_3D 8
#define RMC_COLUMN_3D_GRADIENT 9

/* Markers of line, area and xy series. */
#define RMC_MARKER_NONE 0
#define RMC_MARKER_CIRCLE 1
#define RMC_MARKER_SQUARE 2
#define RMC_MARKER_DIAMOND 3
#define RMC_MARKER_TRIANGLE 4

/* What a pie or donut slice writes: nothing, its share, its value, or its name and share. */
#define RMC_LABEL_NONE 0
#define RMC_LABEL_PERCENT 1
#define RMC_LABEL_VALUE 2
#define RMC_LABEL_NAME_PERCENT 3

/* Legend positions in the region. */
#define RMC_LEGEND_LEFT 1
#define RMC_LEGEND_RIGHT 2
#define RMC_LEGEND_TOP 3
#define RMC_LEGEND_BOTTOM 4

/* How the bar series of a region share a category slot (barType of RMC_ADDBARSERIES). */
#define RMC_BARTYPE_GROUPED 1    /* side by side */
#define RMC_BARTYPE_STACKED 2    /* stacked: positive values up from 0, negative ones down */
#define RMC_BARTYPE_STACKED100 3 /* stacked, each slot's total as 100 % */

/* Data axis scales (RMC_SETDAXSCALE). */
#define RMC_SCALE_LINEAR 0
#define RMC_SCALE_LOG 1 /* base 10; every value shown on it must be above 0 */

/* What a label axis does with labels too long to stand side by side (RMC_SETLAXLABELFIT). */
#define RMC_LABELFIT_STEP 0   /* write every n-th label, n as small as fits (the default) */
#define RMC_LABELFIT_WRAP 1   /* wrap labels at spaces onto several lines */
#define RMC_LABELFIT_TURN45 2 /* labels above or below the plot turned 45 degrees */
#define RMC_LABELFIT_TURN90 3 /* labels above or below the plot turned 90 degrees */
#define RMC_LABELFIT_AUTO 4   /* level, wrapped, 45 or 90 degrees: the first that fits */

/* Grid bicolour bands. */
#define RMC_BICOLOR_NONE 0
#define RMC_BICOLOR_DATAAXIS 1
#define RMC_BICOLOR_LABELAXIS 2
#define RMC_BICOLOR_BOTH 3

/* The two records hold only 32-bit integers and chars: they have the same layout,
 * 220 bytes with the offsets below, in 32-bit and in 64-bit programs. */

/* The region record of RMC_ADDREGIONI: 220 bytes, little-endian. */
typedef struct RMC_REGIONRECORD {
  int left;             /* offset 0 */
  int top;              /* offset 4 */
  int width;            /* offset 8: <= 0 means up to -width pixels from the right edge */
  int height;           /* offset 12: <= 0 means up to -height pixels from the bottom edge */
  char footer[201];     /* offset 16: footer text, at most 200 bytes and a zero */
  unsigned char border; /* offset 217: non-zero draws a border round the region */
  char reserved[2];     /* offset 218 */
} RMC_REGIONRECORD;

/* The caption record of RMC_ADDCAPTIONI: 220 bytes, little-endian. */
typedef struct RMC_CAPTIONRECORD {
  RMC_COLOR bgColor;   /* offset 0: strip background */
  RMC_COLOR textColor; /* offset 4 */
  int fontSize;        /* offset 8: points, 0 = 10 */
  int alignment;       /* offset 12: 0 left, 1 centre, 2 right */
  char text[204];      /* offset 16: zero-terminated caption text */
} RMC_CAPTIONRECORD;

/* Charts. */
RMC_EXPORT int RMC_CALL RMC_CREATECHART(RMC_HWND parent, int id, int x, int y, int width, int height,
                                        RMC_COLOR bgColor, int ctrlStyle, int reserved1, const char* bgImage,
                                        const char* fontName, int antialias, int reserved2);
RMC_EXPORT int RMC_CALL RMC_CREATECHARTFROMFILE(RMC_HWND parent, int id, int x, int y, int reserved,
                                                const char* file);
RMC_EXPORT int RMC_CALL RMC_WRITERMCFILE(int id, const char* file);
RMC_EXPORT int RMC_CALL RMC_DELETECHART(int id);
RMC_EXPORT int RMC_CALL RMC_SETCTRLSIZE(int id, int width, int height, int reserved, int redraw);
RMC_EXPORT int RMC_CALL RMC_SETCTRLSTYLE(int id, int ctrlStyle);
RMC_EXPORT int RMC_CALL RMC_SETCTRLBGIMAGE(int id, const char* file);
RMC_EXPORT int RMC_CALL RMC_SETCTRLBGCOLOR(int id, RMC_COLOR color);
RMC_EXPORT int RMC_CALL RMC_DRAW(int id);
/* Writes the chart as a picture in the format the file name's extension gives, in any
 * case: .svg (SVG, texts as text), .emf (EMF+ with GDI records, for office programs),
 * .bmp, .jpg/.jpeg, .gif, .tif/.tiff; PNG for .png and every other name. */
RMC_EXPORT int RMC_CALL RMC_WRITEIMAGE(int id, const char* file);
/* Puts the chart on the clipboard as a 32-bit bitmap with alpha (CF_DIBV5) and as an
 * EMF+ metafile (CF_ENHMETAFILE); a chart made without a parent window too.
 * RMC_E_WINDOW when the clipboard cannot be opened (another program holds it). */
RMC_EXPORT int RMC_CALL RMC_COPYTOCLIPBOARD(int id);

/* Regions and captions. */
RMC_EXPORT int RMC_CALL RMC_ADDREGIONI(int id, const RMC_REGIONRECORD* record);
/* The record's fields as arguments; the footer here may be up to 4096 bytes. */
RMC_EXPORT int RMC_CALL RMC_ADDREGION(int id, int left, int top, int width, int height, const char* footer,
                                      int border);
RMC_EXPORT int RMC_CALL RMC_ADDCAPTIONI(int id, int region, const RMC_CAPTIONRECORD* record);
/* The caption's text, up to 64 MiB; the strip shows what fits, ending with an ellipsis. */
RMC_EXPORT int RMC_CALL RMC_SETCAPTIONTEXT(int id, int region, const char* text);

/* Grid. */
RMC_EXPORT int RMC_CALL RMC_ADDGRID(int id, int region, RMC_COLOR color, int gradient, int left, int top,
                                    int width, int height, int bicolor);
RMC_EXPORT int RMC_CALL RMC_SETGRIDBGCOLOR(int id, int region, RMC_COLOR color);
RMC_EXPORT int RMC_CALL RMC_SETGRIDGRADIENT(int id, int region, int gradient);
RMC_EXPORT int RMC_CALL RMC_SETGRIDBICOLOR(int id, int region, int bicolor);

/* Data axis. */
RMC_EXPORT int RMC_CALL RMC_ADDDATAAXIS(int id, int region, int placement, double minValue, double maxValue,
                                        int tickCount, int fontSize, RMC_COLOR textColor, RMC_COLOR lineColor,
                                        int lineStyle, int decimals, const char* labelPrefix,
                                        const char* caption, const char* labelSuffix, int fontStyle);
RMC_EXPORT int RMC_CALL RMC_SETDAXTEXTCOLOR(int id, int region, RMC_COLOR color);
RMC_EXPORT int RMC_CALL RMC_SETDAXLINESTYLE(int id, int region, int lineStyle);
/* RMC_SCALE_*: a logarithmic data axis refuses (RMC_E_ARG) while a series of the region
 * has a value of 0 or less, or the axis range starts at 0 or below; the series calls
 * then refuse such values. */
RMC_EXPORT int RMC_CALL RMC_SETDAXSCALE(int id, int region, int scale);

/* Label axis. */
RMC_EXPORT int RMC_CALL RMC_ADDLABELAXIS(int id, int region, const char* labels, int labelStep, int count,
                                         int placement, int fontSize, RMC_COLOR textColor, int fontStyle,
                                         RMC_COLOR lineColor, int lineStyle, const char* caption);
RMC_EXPORT int RMC_CALL RMC_SETLAXLABELS(int id, int region, const char* labels);
RMC_EXPORT int RMC_CALL RMC_SETLAXLABELSRANGE(int id, int region, int from, int to);
RMC_EXPORT int RMC_CALL RMC_SETLAXCOUNT(int id, int region, int count);
RMC_EXPORT int RMC_CALL RMC_SETLAXTICKCOUNT(int id, int region, int tickCount);
RMC_EXPORT int RMC_CALL RMC_SETLAXTEXTCOLOR(int id, int region, RMC_COLOR color);
RMC_EXPORT int RMC_CALL RMC_SETLAXLINESTYLE(int id, int region, int lineStyle);
/* RMC_LABELFIT_*: how labels that do not fit side by side are written. */
RMC_EXPORT int RMC_CALL RMC_SETLAXLABELFIT(int id, int region, int fit);

/* Bar series. dataAxis: 0 or 1, both the region's one data axis (kept in chart files);
 * reserved: pass 0. */
RMC_EXPORT int RMC_CALL RMC_ADDBARSERIES(int id, int region, const double* values, int count, int barType,
                                         int style, int lucent, RMC_COLOR color, int horizontal,
                                         int valueLabels, int outline, int dataAxis, int reserved);
RMC_EXPORT int RMC_CALL RMC_SETSERIESDATA(int id, int region, int series, const double* values, int count,
                                          int append);
RMC_EXPORT int RMC_CALL RMC_SETSERIESDATARANGE(int id, int region, int series, int from, int to);
RMC_EXPORT int RMC_CALL RMC_SETSINGLEBARCOLORS(int id, int region, const RMC_COLOR* colors, int count);
RMC_EXPORT int RMC_CALL RMC_SETSERIESLUCENT(int id, int region, int series, int lucent);
RMC_EXPORT int RMC_CALL RMC_SETSERIESSTYLE(int id, int region, int series, int style);
/* The bar series of a region share one barType (RMC_BARTYPE_*): RMC_ADDBARSERIES refuses
 * another than the region's bars have; this call changes it for all of them. */
RMC_EXPORT int RMC_CALL RMC_SETBARTYPE(int id, int region, int barType);

/* Pie and donut series: one per region, filling it round its centre (a region that has
 * other series refuses one, and takes no series after one). Values are the slices (>= 0);
 * colors (colorCount entries, may be null when 0) colour the slices, 0 = a default colour;
 * labels names them, joined by "*"; startAngle in degrees clockwise from 12 o'clock
 * (-360..360); explode: the 1-based slice drawn out of the pie, 0 = none (a number past
 * the slices draws none out); valueLabels:
 * RMC_LABEL_*; hole: the donut's hole in percent of its radius (0 = 50, at most 90). */
RMC_EXPORT int RMC_CALL RMC_ADDPIESERIES(int id, int region, const double* values, int count,
                                         const RMC_COLOR* colors, int colorCount, const char* labels,
                                         int startAngle, int explode, int valueLabels);
RMC_EXPORT int RMC_CALL RMC_ADDDONUTSERIES(int id, int region, const double* values, int count,
                                           const RMC_COLOR* colors, int colorCount, const char* labels,
                                           int startAngle, int explode, int valueLabels, int hole);

/* Line and area series: a point per category slot, on the region's data axis, over its
 * bars if it has any. lineWidth in pixels (0 = 2, at most 20); lineStyle RMC_LINE_*
 * (RMC_LINE_NONE: markers only); marker RMC_MARKER_*; markerSize in pixels across (0 = 7,
 * at most 50); smooth: non-zero draws a curve through the points. */
RMC_EXPORT int RMC_CALL RMC_ADDLINESERIES(int id, int region, const double* values, int count,
                                          RMC_COLOR color, int lineWidth, int lineStyle, int marker,
                                          int markerSize, int smooth, int valueLabels);
RMC_EXPORT int RMC_CALL RMC_ADDAREASERIES(int id, int region, const double* values, int count,
                                          RMC_COLOR color, int lineWidth, int lineStyle, int marker,
                                          int markerSize, int smooth, int lucent);

/* XY series: count pairs (x[i], y[i]); y on the region's data axis, x on its x axis
 * (RMC_ADDXAXIS; without one, a range round the x values). Points outside the axes' ranges
 * are left out. RMC_SETSERIESDATA refuses an xy series (RMC_E_ARG). marker, markerSize,
 * lineWidth and lineStyle as for line series: lineWidth 0 = 2, markerSize 0 = 7;
 * RMC_LINE_NONE draws the points only. */
RMC_EXPORT int RMC_CALL RMC_ADDXYSERIES(int id, int region, const double* x, const double* y, int count,
                                        RMC_COLOR color, int marker, int markerSize, int lineWidth,
                                        int lineStyle);
/* The x axis of xy series: the arguments of RMC_ADDDATAAXIS; placement top or bottom
 * (RMC_DAXIS_TOP, RMC_DAXIS_BOTTOM, RMC_LAXIS_TOP or RMC_LAXIS_BOTTOM). */
RMC_EXPORT int RMC_CALL RMC_ADDXAXIS(int id, int region, int placement, double minValue, double maxValue,
                                     int tickCount, int fontSize, RMC_COLOR textColor, RMC_COLOR lineColor,
                                     int lineStyle, int decimals, const char* labelPrefix,
                                     const char* caption, const char* labelSuffix, int fontStyle);

/* The region's legend: position RMC_LEGEND_*; labels joined by "*" ("" = the slices'
 * names of a pie or donut, else the series' names, else "Series n"); fontSize in points
 * (0 = 8, at most 200); textColor 0 = near-black (0xFF202020); bgColor 0 = white;
 * border: non-zero frames it. */
RMC_EXPORT int RMC_CALL RMC_ADDLEGEND(int id, int region, int position, const char* labels, int fontSize,
                                      RMC_COLOR textColor, RMC_COLOR bgColor, int border);
/* The name a series has in its region's legend. */
RMC_EXPORT int RMC_CALL RMC_SETSERIESNAME(int id, int region, int series, const char* name);

/* Errors in words: the UTF-8 text of the last call that failed on chart id, or, when
 * no chart has that id (a failed RMC_CREATECHARTFROMFILE of a new chart, or id 0), the
 * last failure of the calling thread. A chart file that cannot be loaded names its bad
 * member ("chart.regions[1].series[0].values[3]: every value must be a number") or,
 * for a JSON syntax error, its line and column; a refused call names its argument
 * ("lineStyle: 5 is out of range (0 to 4, or 6)"), and a failed write the file and why
 * ("cannot write "out\x.png": the folder "out\" does not exist"). Later calls that work
 * leave the text.
 * Copies at most size - 1 bytes and a zero into buffer (never half a character) and
 * returns the text's whole length in bytes without the zero (0: no failure), so
 * RMC_GETLASTERRORTEXT(id, NULL, 0) + 1 is the size that holds it. RMC_E_ARG for a
 * negative size, RMC_E_NULL for a null buffer with size > 0. */
RMC_EXPORT int RMC_CALL RMC_GETLASTERRORTEXT(int id, char* buffer, int size);
/* What lies under a pixel of the chart: the kinds of RMC_HITINFO. */
#define RMC_HIT_NONE 0   /* outside every region */
#define RMC_HIT_REGION 1 /* inside a region, on none of its bars, slices or points */
#define RMC_HIT_BAR 2
#define RMC_HIT_SLICE 3 /* a slice of a pie or donut */
#define RMC_HIT_POINT 4 /* a point of a line, area or xy series (within 5 pixels or its marker) */

/* The answer of RMC_HITTEST: 32 bytes, little-endian, the same in 32- and 64-bit
 * programs. Numbers are 1-based as in the other calls; 0 = none. */
typedef struct RMC_HITINFO {
  int kind;      /* offset 0: RMC_HIT_* */
  int region;    /* offset 4 */
  int series;    /* offset 8: the series in its region */
  int point;     /* offset 12: the value in its series (a bar standing for a group of values: the first) */
  double value;  /* offset 16: that value */
  double xValue; /* offset 24: the x value of an xy point, else 0 */
} RMC_HITINFO;

/* What is drawn on top at pixel (x, y) of the chart's window (client coordinates), as
 * the chart was last drawn; a chart without a window answers as it would be drawn. */
RMC_EXPORT int RMC_CALL RMC_HITTEST(int id, int x, int y, RMC_HITINFO* info);
/* on = 1: the chart's window shows a tooltip with the label and value of the bar, slice
 * or point under the mouse; 0 (the default): none. A setting of the window, not saved in
 * chart files. */
RMC_EXPORT int RMC_CALL RMC_SETTOOLTIPS(int id, int on);

/* A uniform random integer from low to high inclusive (the bounds may come in either order). */
RMC_EXPORT int RMC_CALL RMC_RND(int low, int high);

/* The version of the library: RMCHART_VERSION's form, (major << 16) | (minor << 8) | patch.
 * A program built with a newer header than the DLL it loads can compare the two. */
RMC_EXPORT int RMC_CALL RMC_GETVERSION(void);

/* Text encodings of RMC_SETTEXTCODEPAGE (Windows code page numbers). */
#define RMC_CP_ANSI 0     /* the process's ANSI code page (CP_ACP): the default */
#define RMC_CP_UTF8 65001 /* UTF-8 (CP_UTF8); invalid bytes become U+FFFD */

/* How every later text argument of every chart is read, for the whole process:
 * RMC_CP_ANSI or RMC_CP_UTF8, anything else is RMC_E_ARG. Texts already taken
 * are kept as they are. */
RMC_EXPORT int RMC_CALL RMC_SETTEXTCODEPAGE(int codePage);

/* The DPI the chart is drawn at from its next drawing on: every size of the chart
 * (fonts, lines, markers, paddings, region rectangles), written for 96 DPI, is
 * scaled by dpi / 96 in a control whose size stays in device pixels. 0 (the
 * default) follows the chart's window (GetDpiForWindow; 96 for a chart without
 * one); else 48 to 960, anything else is RMC_E_ARG. Loading a chart file keeps it. */
RMC_EXPORT int RMC_CALL RMC_SETDPI(int id, int dpi);

/* Where the pictures named by chart files are read from. By default a chart file's
 * picture is read from the file's own folder, and only from there: a name that could
 * reach outside it (an absolute, drive-relative, network or device path, ".." above
 * the folder, an alternate data stream, a device name such as NUL.png) is never
 * opened. RMC_CREATECHARTFROMFILE then loads the chart without its picture and
 * returns RMC_E_IMAGE, as for a picture that is missing or does not decode, and
 * RMC_GETLASTERRORTEXT says why ("chart.picture: ..."). A program that trusts its
 * files gives a folder here: the pictures of the files it loads from now on are read
 * from that folder instead, and an absolute path inside it is allowed too. "" returns
 * to the default; the folder is taken as given (a relative one from the working
 * folder). For the whole process; RMC_SETCTRLBGIMAGE and RMC_CREATECHART take the
 * program's own path as it is. */
RMC_EXPORT int RMC_CALL RMC_SETPICTUREFOLDER(const char* folder);

/* How an axis writes its numbers on its ticks and on the value labels drawn against it
 * (RMC_SETNUMBERFORMAT). */
#define RMC_NUMBERS_AUTO 0     /* decimals is the least; more where ticks or values need them (the default) */
#define RMC_NUMBERS_FIXED 1    /* decimals exactly, positional, mended only where they would read wrong */
#define RMC_NUMBERS_EXPONENT 2 /* always "1.5e9": decimals is the least in the mantissa */
#define RMC_NUMBERS_DATAAXIS 1 /* the axis of RMC_SETNUMBERFORMAT: the region's data axis */
#define RMC_NUMBERS_XAXIS 2    /* the x axis of its xy series */

/* The number format of the region's data axis or x axis (axis RMC_NUMBERS_DATAAXIS or
 * RMC_NUMBERS_XAXIS, which the region must have): style RMC_NUMBERS_*, decimals 0 to
 * 10 (the axis's decimals, as RMC_ADDDATAAXIS sets them), grouping 1 for "," between
 * thousands on an axis that reaches 10,000 (the default), 0 for none. Saved in chart
 * files. RMC_E_ARG for anything else. */
RMC_EXPORT int RMC_CALL RMC_SETNUMBERFORMAT(int id, int region, int axis, int style, int decimals,
                                            int grouping);

#ifdef __cplusplus
}
#endif

#endif /* RMCHART_H */
