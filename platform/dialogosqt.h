#pragma once
// The dialog service on screen: Qt message boxes with Spanish buttons, Qt
// file dialogs and Qt's print dialog. The notice is a plain box here; the program's notice dialog
// takes its place by overriding Aviso.
#include <string>
#include <vector>

#include "platform/dialogos.h"

namespace plataforma {

class Dialogosqt : public Dialogos {
 public:
  Respuesta Mensaje(const Cuadrodemensaje& cuadro) override;
  void Mostrarmensaje(const std::u16string& texto) override;
  void Aviso(QWidget* propietario, const std::u16string& titulo,
             const std::u16string& texto) override;
  std::optional<std::string> Abrirarchivo(const Dialogodearchivo& dialogo) override;
  std::optional<std::string> Guardararchivo(const Dialogodearchivo& dialogo) override;
  bool Imprimir(Dialogodeimpresion& dialogo, Impresora& impresora) override;
};

// What the file dialog says of a new name longer than the folder takes,
// which Qt's own refuses without a word: this, the name, kNombremascorto.
inline constexpr char16_t kNombredemasiadolargo[] = u"El nombre es demasiado largo para un archivo de esa carpeta:\n";
inline constexpr char16_t kNombremascorto[] = u"\nElija un nombre más corto.";

// The filter of a file dialog ("Descripción|*.a;*.b|...") as Qt's name
// filters ("Descripción (*.a *.b)"); "*.*" means every file.
std::vector<std::u16string> Filtrosqt(std::u16string_view filtro);

}  // namespace plataforma
