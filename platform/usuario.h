#pragma once
// The login name of the user who runs the program; empty when the system
// cannot give it.
#include <QString>

namespace plataforma {

QString Nombredeusuario();

}  // namespace plataforma
