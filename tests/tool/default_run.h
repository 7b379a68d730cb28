#pragma once

// The shipped default scenario, played once per test binary with the Linux build: what the
// timeline and picture tests read.

#include "sim/scenario/camp_record.h"
#include "sim/scenario/cast.h"

const campsim::CampRecord& DefaultRun();
// The failures the stand-in recorded during that run.
size_t DefaultRunFailures();
// The built-in camp's cast, read from its scene file as camp_sim reads it.
const campsim::Cast& CampCast();
