#include "app/v.h"
  #  include "platform/dialogos.h"
