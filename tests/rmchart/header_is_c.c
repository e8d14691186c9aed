/* rmchart.h must compile as plain C for programs that are not C++. */
#include "rmchart/rmchart.h"

int rmchart_header_is_c(void) {
  RMC_REGIONRECORD region = {5, 5, -5, -5, "footer", 0, {0, 0}};
  RMC_CAPTIONRECORD caption = {RMC_COLOR_TRANSPARENT, 0x808000u, 14, 1, "caption"};
  int(RMC_CALL * draw)(int) = RMC_DRAW;
  (void)draw;
  return (int)sizeof region + (int)sizeof caption;
}
