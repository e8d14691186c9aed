#include "layout/DenseCloud.h"

#include <utility>
#include <variant>

namespace rmc {

void DrawAid::KeepFrom(Scene& drawn) {
  bool cloud = false;
  for (SceneItem& item : drawn.items)
    if (auto* m = std::get_if<MarkersItem>(&item); m && m->centres.size() > kDenseMarkers) {
      cloud = true;
      if (m->centres.capacity() > layout.points.capacity()) layout.points = std::move(m->centres);
    }
  if (cloud) return;
  Workers* w = layout.workers;
  layout = LayoutAid();
  stamp = StampScratch();
  SetWorkers(w);
}

}  // namespace rmc
