// A dialog state started as a fresh user's (90 W, 45 N, datum 13, the current models) on
// a fixed clock, or with the models of a stored choice.
#pragma once

#include <memory>

#include "dialog_state.h"
#include "settings.h"

namespace norvane::testing {

inline std::unique_ptr<DialogState> StartedState(ClockReading clock = {2011, 100}) {
  auto state = std::make_unique<DialogState>();
  MemorySettings empty;
  LoadSettings(*state, empty);
  state->startUp(clock);
  return state;
}

inline std::unique_ptr<DialogState> StartedState(ClockReading clock, Catalogue catalogue) {
  auto state = std::make_unique<DialogState>();
  MemorySettings stored;
  stored.values["Models"] = CatalogueNumber(catalogue);
  LoadSettings(*state, stored);
  state->startUp(clock);
  return state;
}

}  // namespace norvane::testing
