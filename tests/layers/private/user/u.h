#pragma once
#include "low/opener.h"
