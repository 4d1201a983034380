#pragma once
// The data folder: the user's data home (XDG_DATA_HOME, normally
// ~/.local/share) + "Quindeval/Tarvelo/". Paths are UTF-8 and end in "/".
// When no absolute data home can be found every function gives the empty
// text: nothing ever falls back to a relative folder or the root.
#include <string>

#include "store/errores.h"

namespace tarvelo {

// The data home, no trailing "/"; empty when unknown.
std::string Pathdatosdeprograma();
// Data home + "/Quindeval/", or empty.
std::string Directoriodelfabricante();
// Data home + "/Quindeval/Tarvelo/", or empty.
std::string Directoriodedatos();

// The data folder could not be made or used. Its text (a bare text) is "No
// es posible crear el directorio de datos\n" + maker folder + "\nVerifique
// que tiene los permisos necesarios."; carpeta is the folder whose creation
// the system refused (its own message, Textodecarpetanocreada, is shown
// first), empty when an existing folder was refused as unsafe. With codigo,
// the errno of a look at `carpeta` (the data folder or one on its way) that
// failed, nothing is known of that folder and nothing was made or refused:
// the text is then kCarpetasinmirar, the folder and the system's text, the
// one notice.
inline constexpr char16_t kCarpetasinmirar[] =
    u"No es posible usar el directorio de datos: no se pudo consultar la carpeta\n";
struct Carpetanocreada : Error {
  Carpetanocreada(const std::string& fabricante, std::string carpeta, int codigo = 0);
  std::string carpeta;
  int codigo = 0;
};

// Makes the maker folder and then the data folder exist (0700), each checked
// when it exists already: a real folder, not a symbolic link, owned by this
// user, writable by nobody else. Takes the maker folder and gives the data
// folder; throws Carpetanocreada.
std::string Verificardirectoriodedatos(const std::string& fabricante);

}  // namespace tarvelo
