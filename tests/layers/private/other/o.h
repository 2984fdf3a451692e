#pragma once
#include "low/open_util.h"
#include "low/opener.h"
