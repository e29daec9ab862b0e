#include "engine/ui/rect_mask.h"

NIMBORA_REGISTER_COMPONENT(engine::RectMask, "RectMask", engine::Component)
