#include "files/IcoCodec.h"
