// The process-wide results of the simplification automation object: the host features
// of the last run's candidates (each entry with a reference of its own until it is
// handed out or given back) and the run's records (emptied after every run).
#pragma once

#include "simplify/AutoPartSimplification.h"

extern nrHostFeatureArray AutomationFeatures;
extern nrAPSFeatureArray AutomationRecords;
extern bool AutomationResultsHeld;
extern bool AutomationResultsHandedOut;
