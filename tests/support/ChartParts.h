// The end of a test that made the main window's chart and column on a form: the parts
// go as the scheme lets them go, dispatch off first, then the column, the chart, the
// form and the application window. Header only: the test links nu_win.
#pragma once

#include <memory>

#include "core/Share.h"
#include "winlib/WinObj.h"

namespace testwin {

template <class Form, class Chart, class Column>
void FreeChartParts(std::unique_ptr<Form>& form, std::unique_ptr<Chart>& chart,
                    std::unique_ptr<Column>& column) {
  DisableDispatch();
  column.reset();
  chart.reset();
  form.reset();
  winlib::FreeAppWindow();
}

}  // namespace testwin
