// PLACEHOLDER: replaced by the easing implementation.
#include "platform/tween/easing.h"
namespace eng { float ease(Ease, float t) { return t; } }
