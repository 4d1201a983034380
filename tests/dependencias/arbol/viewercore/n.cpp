#include "viewercore/f.h"
#include "g.h"
#include "store/a.h"
#include "platform/dialogos.h"
