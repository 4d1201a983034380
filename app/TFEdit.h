#pragma once
// The main form. It is declared once, here; its member functions live in the
// folders of the subsystems that define them (the record files, the index and
// the group code in store/, the window's own in app/).
#include <QString>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formulario.h"
#include "store/registros.h"

namespace plataforma {
class Arbol;
class Edicion;
class Listadeimagenes;
}  // namespace plataforma

class TFEdit : public plataforma::Ventanaprincipal {
 public:
  explicit TFEdit(QWidget* Owner = nullptr);
  ~TFEdit() override;

  // Controls (the designer's names).
  plataforma::Listadeimagenes* ImageList1 = nullptr;
  plataforma::Arbol* TreeView1 = nullptr;
  plataforma::Edicion* Edit2 = nullptr;  // year of the subject's group
  plataforma::Edicion* Edit3 = nullptr;  // division of the subject's group

  // The form's close handler, run by Close and by the window's close box.
  void FormClose(QObject* Sender, plataforma::Accion& Action);

  // Data folder (store/tfedit_datos.cpp).
  void Verificardirectoriodedatos();
  // Group code (store/tfedit_grupo.cpp).
  std::int32_t Codigodegrupo(std::int32_t indice);
  // Shift record files (store/tfedit_profesores.cpp, store/tfedit_asignaturas.cpp).
  bool Abrirarchivodeprofesores();
  bool Abrirarchivodeasignaturas();
  void Leerprofesores();
  void Leerasignaturas();
  void Liberarprofesores();
  void Liberarasignaturas();
  // Index file (store/tfedit_indice.cpp).
  void Guardarindice();
  void Cargarindice();

  // True after a close caused by a record file that could not be read: the
  // working files are then the only copy of the data and must be kept.
  bool Conservararchivosdetrabajo() const { return cierreporfallodelectura; }

  // The form's state, shared by the members that the subsystems define. The
  // tables are vectors: entry i is the record at position i of its file; a
  // freed flag that is set means no table (the count then means nothing).
  std::vector<tarvelo::Asignatura> asignaturas;
  std::vector<tarvelo::Profesor> profesores;
  std::int32_t cantidadprofesores = 0;
  std::int32_t cantidadasignaturas = 0;
  std::int32_t profesoractual = 0;
  std::int32_t asignaturaactual = 0;
  bool profesoresliberados = true;
  bool asignaturasliberadas = true;
  bool indicecargado = false;
  std::int32_t turno = 1;
  std::FILE* archivoprofesores = nullptr;   // "r+b"; closed once, then nullptr
  std::FILE* archivoasignaturas = nullptr;
  std::string directorio;                   // UTF-8, ends in "/"
  QString rotuloprofesor;
  std::array<std::uint8_t, tarvelo::kCeldas> bloqueadas{};
  std::string archivoconjunto;              // UTF-8 path of the saved set; empty: untitled
  bool guardado = true;
  bool cierreporfallodelectura = false;

 private:
  // Steps of construction.
  void Crearcontroles();
  // A record file could not be read whole: say so, close that file, close the form.
  void Fallodelectura(std::FILE*& archivo, std::u16string_view texto);
};
