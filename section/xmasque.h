// The general cross-section engine in one include: object model, laws and
// their builder, placement and strain-plane forms, strain limits, extremes
// and hull, integration kernels, resultants, section values, and the
// engine-wide state.
#pragma once

#include "section/sectequil.h"
#include "section/secteval.h"
#include "section/sectforce.h"
#include "section/sectio.h"
#include "section/sectkernel.h"
#include "section/sectlaw.h"
#include "section/sectlimits.h"
#include "section/sectobj.h"
#include "section/sectplace.h"
#include "section/sectrc.h"
#include "section/sectstate.h"
#include "section/secttypes.h"
#include "section/sectvalues.h"
