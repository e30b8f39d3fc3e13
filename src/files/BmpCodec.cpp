#include "files/BmpCodec.h"
