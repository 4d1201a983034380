#include "platform/w.h"
#include "store/errores.h"
#include "store/formato.h"
