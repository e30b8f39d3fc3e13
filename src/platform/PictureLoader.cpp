#include "platform/PictureLoader.h"
