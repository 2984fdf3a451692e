// The shared game state (it lives in common/, where the promotion panel can reach it too).
#pragma once

#include "common/game_manager.h"
