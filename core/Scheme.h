// The life of a scheme: the start-handler queue that components use to run
// code once the link network is live, and the process-wide main scheme.
#pragma once

#include "core/Share.h"

using TStartHandler = void (*)(void* object);

// Appends {handler, object} to the start-handler queue.
void AddStartHandler(TStartHandler handler, void* object);
// Runs the queue first added first, including entries added meanwhile; then
// empties it and sets Started.
void RunStartHandlers();
// True once RunStartHandlers has finished (the child-scheme container saves
// and clears it while it builds a child scheme).
extern bool Started;

// The main scheme of the process, set by its constructor and by the program entry.
extern TObj* MainScheme;

// Typed start handler: AddStartHandler<&TNUMainForm::StartHandler>(form).
template <auto M, class C>
void AddStartHandler(C* object) {
  AddStartHandler([](void* o) { (static_cast<C*>(o)->*M)(); }, object);
}
