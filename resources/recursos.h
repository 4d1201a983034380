#pragma once
// The program's own pictures, icons and help document, as the build makes
// them. Pictures and icons are compiled into the program as Qt resources:
//   ":/imagenes/puntero.png"    notice dialog, 150 x 130, PNG with alpha
//   ":/imagenes/acercade.jpg"   About box, 199 x 400, JPEG
//   ":/iconos/<n>.png"          image list picture n, 16 x 16 (+ "<n>@2x.png", 32 x 32)
//   ":/botones/<name>.png"      button pictures "aplicar", "detener", "detener_inactivo"
//   ":/programa/tarvelo-<size>.png"  application icon, 16 to 256 pixels
// The help document (Archivodeayuda) lies next to the executable in the build
// folder and in <prefix>/share/tarvelo once installed.
#include <QIcon>
#include <QString>

namespace recursos {

inline constexpr char Rutapuntero[] = ":/imagenes/puntero.png";
inline constexpr char Rutaacercade[] = ":/imagenes/acercade.jpg";
inline constexpr char Archivodeayuda[] = "Ayuda de Tarvelo.pdf";

// Pictures of the image list `ImageList1`: the main window's tree and menus
// and the viewer's menus use these indices.
enum Imagen : int {
  Imagenayuda = 0,        // "Ayuda de Tarvelo"
  Imagenasignatura = 1,   // subject nodes, "Nueva asignatura"
  Imageneliminar = 2,     // "Eliminar"
  Imagenprofesor = 3,     // teacher nodes, "Nuevo profesor"
  Imagennuevo = 4,        // "Nuevo" (data set)
  Imagenabrir = 5,        // "Abrir..."
  Imagenimprimir = 6,     // "Imprimir"
  Imagencerrar = 7,       // "Cerrar", "Salir"
  Imagenguardar = 8,      // "Guardar", "Guardar como..."
  Imagenconsultar = 9,    // "Consultar"
  Imagengenerar = 10,     // "Generar"
  Imagenturno = 11,       // shift nodes
  Imagenresumen = 12,     // "Resumen de datos"
  Imagenacercade = 13,    // "Acerca de Tarvelo"
};

// Number of pictures in the image list: indices 0 to Cantidaddeimagenes() - 1.
int Cantidaddeimagenes();
// ":/iconos/<indice>.png", or an empty text for an index outside the list.
QString Rutaimagen(int indice);
// The picture as an icon (with its 32-pixel version); a null icon outside the list.
QIcon Icono(int indice);

// Button pictures: "aplicar" (a tick) and "detener" (a stop sign, with its
// own greyed picture for the disabled button).
QIcon Iconoaplicar();
QIcon Iconodetener();

// The application's icon in all its sizes.
QIcon Iconodeprograma();

}  // namespace recursos
