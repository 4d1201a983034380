#include "platform/dialogos.h"
#include "platform/w.h"
#include "store/a.h"
