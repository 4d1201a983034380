#pragma once
// The user who runs the program: his login name and his folders.
#include <QString>
#include <string>

namespace plataforma {

// The login name; empty when the system cannot give it.
QString Nombredeusuario();

// The user's documents folder as the desktop names it (XDG_DOCUMENTS_DIR),
// UTF-8 with "/" at the end; his home folder when that folder is missing.
std::string Carpetadedocumentos();

}  // namespace plataforma
