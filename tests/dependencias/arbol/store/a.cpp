#include "store/a.h"
#include <vector>
#include <QString>
