#pragma once
#include <QWidget>
#include "store/formato.h"
