#pragma once
// The main window as the saved-set commands see it. The handlers of "Nuevo",
// "Abrir...", "Guardar", "Guardar como...", the start-up's set and the close
// call the plain commands of sets/comandos.h with TFEdit::Conjunto().
#include <string>

#include "platform/dialogos.h"
#include "sets/comandos.h"

class TFEdit;

class Ventanadeedicion final : public tarvelo::Ventanadeconjunto, public plataforma::Carpetasdedialogos {
 public:
  explicit Ventanadeedicion(TFEdit& formulario) : f(formulario) {}

  QWidget* Propietario() override;
  std::u16string Archivoconjunto() const override;
  void Ponerarchivoconjunto(const std::u16string& archivo) override;
  bool Guardado() const override;
  void Ponerguardado(bool guardado) override;
  void Ponertitulo(const std::u16string& titulo) override;
  void Ponerturno(std::int32_t turno) override;
  void Cerrararchivos() override;
  void Reiniciararbol() override;
  void Limpiarentradas() override;
  void Abrirturnoactual() override;
  void Cargarindice() override;
  void Mostrarinicio() override;
  void Detener(const std::u16string& texto) override;
  void Cerrarsinborrar(const std::u16string& motivo) override;
  std::optional<std::u16string> Elegirarchivoparaguardar() override;
  std::optional<std::u16string> Elegirarchivoparaabrir() override;

  // Every file dialog of the program starts where the set dialogs do: the
  // folder last used in this run, else the open set's, else the documents
  // folder (tarvelo::Carpetainicial).
  std::string Carpetainicial() const override;
  void Archivoelegido(const std::string& ruta) override;

 private:
  // Both set dialogs start where the last dialog ended, and propose the open set.
  plataforma::Dialogodearchivo Preparar(const plataforma::Dialogodearchivo& dialogo,
                                        bool proponernombre) const;
  std::optional<std::u16string> Recordar(const std::optional<std::string>& ruta);

  TFEdit& f;
  std::string ultimacarpeta;  // UTF-8, "/" at the end; empty until a dialog gave a file
};
