/* sample.h - what the SDK's C samples share: a chart of 640 x 400 pixels made
 * without a window (drawn into memory, as a service or a build step draws), and
 * the end of every sample: draw, write the picture the command line names,
 * report the library's words for a failed call. Needs only rmchart.h and the
 * C library, not <windows.h>. */
#ifndef SAMPLE_H
#define SAMPLE_H

#include <stdio.h>

#include "rmchart.h"

/* inline: a sample that uses not every helper is no warning. */
#if defined(_MSC_VER) && !defined(__cplusplus) && !defined(__clang__)
#define SAMPLE_INLINE static __inline
#else
#define SAMPLE_INLINE static inline
#endif

#define SAMPLE_WIDTH 640
#define SAMPLE_HEIGHT 400

/* A chart without a parent window, its texts read as UTF-8: RMC_OK or the error. */
SAMPLE_INLINE int sample_chart(int id) {
  if (RMC_GETVERSION() != RMCHART_VERSION)
    fprintf(stderr, "the DLL is version %X, rmchart.h %X\n", (unsigned)RMC_GETVERSION(),
            (unsigned)RMCHART_VERSION);
  /* The samples' texts are UTF-8, as their sources are. */
  if (RMC_SETTEXTCODEPAGE(RMC_CP_UTF8)) return RMC_E_ARG;
  return RMC_CREATECHART(NULL, id, 0, 0, SAMPLE_WIDTH, SAMPLE_HEIGHT, 0xFFFFFFFFu, RMC_CTRLSTYLEFLAT, 0, "",
                         "Tahoma", 1, 0);
}

/* A caption strip with text over region of chart id (texts up to 203 bytes). */
SAMPLE_INLINE int sample_caption(int id, int region, const char* text) {
  RMC_CAPTIONRECORD caption = {RMC_COLOR_TRANSPARENT, 0xFF303030u, 11, 1, ""};
  int i;
  for (i = 0; text[i] && i < (int)sizeof caption.text - 1; ++i) caption.text[i] = text[i];
  return RMC_ADDCAPTIONI(id, region, &caption);
}

/* Draws chart id and writes it to argv[1] (or name) when e is RMC_OK, says what
 * became of it, deletes the chart; the exit code: 0 done, 1 failed. */
SAMPLE_INLINE int sample_finish(int id, int e, int argc, char** argv, const char* name) {
  const char* out = argc > 1 ? argv[1] : name;
  char text[512];
  if (!e) e = RMC_DRAW(id);
  if (!e) e = RMC_WRITEIMAGE(id, out);
  if (e) {
    RMC_GETLASTERRORTEXT(id, text, (int)sizeof text);
    fprintf(stderr, "%s: error %d: %s\n", out, e, text);
  } else {
    printf("%s written\n", out);
  }
  RMC_DELETECHART(id);
  return e ? 1 : 0;
}

#endif /* SAMPLE_H */
