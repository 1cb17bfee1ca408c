#pragma once

// The look library's shared routines and settings, included by every program.
#include "lookkit/FrameStyle.h"
#include "lookkit/IconKind.h"
#include "lookkit/LookPrefs.h"
#include "lookkit/APanel.h"
#include "lookkit/ApplyFrameStyles.h"
#include "lookkit/ImageCache.h"
#include "lookkit/ListBoxEx.h"
#include "lookkit/LookColors.h"
#include "lookkit/LookFonts.h"
#include "lookkit/ScrollBoxNew.h"
#include "lookkit/SymbolSets.h"
#include "lookkit/MenuItemDraw.h"
#include "lookkit/Alerts.h"
#include "lookkit/DesktopLink.h"
