/* rmchart.h with and without <windows.h>, in either order, in C and in C++:
 * compiled by header-orders.sh with ORDER set. The chart's parent is declared
 * by the header when <windows.h> is not there, and an HWND of <windows.h> must
 * then be passed to RMC_CREATECHART as it is, without a cast.
 *   ORDER 0: rmchart.h alone, as it comes (it includes <windows.h> where there is one)
 *   ORDER 1: rmchart.h alone, RMC_NO_WINDOWS_H: <windows.h> must stay out
 *   ORDER 2: RMC_NO_WINDOWS_H, rmchart.h, then <windows.h>
 *   ORDER 3: <windows.h>, then rmchart.h */
#if ORDER == 1 || ORDER == 2
#define RMC_NO_WINDOWS_H
#endif
#if ORDER == 3
#include <windows.h>
#endif
#include "rmchart.h"
#if ORDER == 2
#include <windows.h>
#endif
#if ORDER == 1 && defined(_WINDEF_)
#error "RMC_NO_WINDOWS_H: rmchart.h included <windows.h>"
#endif
#if ORDER == 0 && defined(HAVE_WINDOWS_H) && !defined(_WINDEF_)
#error "rmchart.h no longer includes <windows.h>, which programs written for it expect"
#endif

int make_chart(RMC_HWND parent);
int make_chart(RMC_HWND parent) {
  return RMC_CREATECHART(parent, 1, 0, 0, 640, 400, RMC_COLOR_DEFAULT, RMC_CTRLSTYLEFLAT, 0, "", "Tahoma", 1,
                         0);
}

#ifdef _WINDEF_
/* The window a program has, as <windows.h> types it. */
int make_chart_in(HWND parent);
int make_chart_in(HWND parent) {
  return RMC_CREATECHART(parent, 2, 0, 0, 640, 400, RMC_COLOR_DEFAULT, RMC_CTRLSTYLEFLAT, 0, "", "Tahoma", 1,
                         0);
}
#endif

int make_chart_without_window(void);
int make_chart_without_window(void) {
  return RMC_CREATECHART(0, 3, 0, 0, 640, 400, RMC_COLOR_DEFAULT, RMC_CTRLSTYLEFLAT, 0, "", "Tahoma", 1, 0);
}
