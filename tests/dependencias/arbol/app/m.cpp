#include "app/v.h"
#include "viewercore/f.h"
