#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string_view>

#include <boost/filesystem.hpp>

#include "app/TFEdit.h"
#include "platform/dialogosguionados.h"
#include "store/errores.h"
#include "store/protegidos.h"
#include "store/tablasderegistros.h"
#include "store/texto.h"
#include "tests/support/accesofallido.h"
#include "tests/app/datos.h"
#include "tests/support/carpetas.h"

namespace {

using tarvelo::Profesor;

using prueba::kProfesores1;

class Registros : public prueba::ConEntorno {
 protected:
  Registros() { form.Verificardirectoriodedatos(); }
  std::string Ruta(const char* nombre) { return entorno.Datos() + nombre; }
  plataforma::Dialogosguionados dialogos;
  TFEdit form;
};

TEST_F(Registros, EstadoInicialDelFormulario) {
  TFEdit nuevo;
  EXPECT_TRUE(prueba::Campos(nuevo).profesores.liberada);
  EXPECT_TRUE(prueba::Campos(nuevo).asignaturas.liberada);
  EXPECT_EQ(prueba::Campos(nuevo).profesores.cantidad, 0);
  EXPECT_EQ(prueba::Campos(nuevo).asignaturas.cantidad, 0);
  EXPECT_EQ(prueba::Campos(nuevo).archivoprofesores, -1);
  EXPECT_EQ(prueba::Campos(nuevo).archivoasignaturas, -1);
  EXPECT_EQ(prueba::Campos(nuevo).turno, 1);
  EXPECT_EQ(prueba::Campos(nuevo).profesoractual, 0);
  EXPECT_EQ(prueba::Campos(nuevo).asignaturaactual, 0);
  EXPECT_FALSE(prueba::Campos(nuevo).indicecargado);
  EXPECT_TRUE(prueba::Campos(nuevo).guardado);
  EXPECT_TRUE(prueba::Campos(nuevo).archivoconjunto.empty());
  EXPECT_EQ(prueba::Campos(nuevo).codificaciondeindice, tarvelo::Codificacion::ansi);
  EXPECT_EQ(prueba::Campos(nuevo).directorio, entorno.Raiz() + "/datos/Quindeval/");
  EXPECT_EQ(prueba::Campos(form).directorio, entorno.Datos());
}

TEST_F(Registros, PrimerInicioCreaAmbosArchivosSoloParaElUsuario) {
  form.Abrirarchivodeprofesores();
  form.Leerprofesores();
  form.Abrirarchivodeasignaturas();
  form.Leerasignaturas();
  EXPECT_EQ(prueba::Permisos(Ruta(kProfesores1)), 0600u);
  EXPECT_EQ(prueba::Permisos(Ruta("mat1.dat")), 0600u);
  EXPECT_TRUE(prueba::Campos(form).profesores.liberada);
  EXPECT_TRUE(prueba::Campos(form).asignaturas.liberada);
  EXPECT_NE(prueba::Campos(form).archivoprofesores, -1);
  EXPECT_NE(prueba::Campos(form).archivoasignaturas, -1);
}

TEST_F(Registros, ProfesoresPorTamanoDeArchivo) {
  const std::pair<std::size_t, std::int32_t> casos[] = {{0, 0}, {123, 0}, {124, 1}, {250, 2}};
  for (auto [bytes, cantidad] : casos) {
    SCOPED_TRACE(bytes);
    prueba::Escribirbytes(Ruta(kProfesores1), std::vector<unsigned char>(bytes, 0));
    form.Abrirarchivodeprofesores();
    form.Leerprofesores();
    EXPECT_EQ(prueba::Campos(form).profesores.cantidad, cantidad);
    EXPECT_EQ(prueba::Campos(form).profesores.registros.size(), std::size_t(cantidad));
    EXPECT_EQ(prueba::Campos(form).profesores.liberada, cantidad == 0);
  }
  EXPECT_TRUE(dialogos.llamadas.empty());
}

TEST_F(Registros, AbrirOtraVezCierraElArchivoQueSeTenia) {
  form.Abrirarchivodeprofesores();
  form.Abrirarchivodeasignaturas();
  std::size_t antes = prueba::Descriptoresabiertos();
  for (int i = 0; i < 3; ++i) {
    form.Abrirarchivodeprofesores();
    form.Abrirarchivodeasignaturas();
  }
  EXPECT_EQ(prueba::Descriptoresabiertos(), antes);
}

TEST_F(Registros, ElTurnoEligeLosArchivos) {
  prueba::Campos(form).turno = 2;
  form.Abrirarchivodeprofesores();
  form.Abrirarchivodeasignaturas();
  EXPECT_TRUE(prueba::Existe(Ruta("actarde.dat")));
  EXPECT_TRUE(prueba::Existe(Ruta("mat2.dat")));
  EXPECT_FALSE(prueba::Existe(Ruta(kProfesores1)));
}

TEST_F(Registros, UnArchivoQueNoSePuedeAbrir) {
  ASSERT_EQ(mkdir(Ruta("mat1.dat").c_str(), 0700), 0);
  prueba::Campos(form).asignaturas.registros.resize(1);
  prueba::Campos(form).asignaturas.cantidad = 1;
  prueba::Campos(form).asignaturas.liberada = false;
  try {
    form.Abrirarchivodeasignaturas();
    ADD_FAILURE();
  } catch (const tarvelo::Error& e) {
    std::string ruta = Ruta("mat1.dat");
    EXPECT_EQ(e.Texto(),
              u"Es una carpeta, no un archivo de datos.\nError al intentar abrir el archivo de asignaturas.\nVerifique "
              u"que su usuario tiene permisos de acceso sobre\n" +
                  std::u16string(ruta.begin(), ruta.end()) +
                  u"\nDe no ser así, solicite esos permisos al Administrador del equipo.");
  }
  EXPECT_EQ(prueba::Campos(form).archivoasignaturas, -1);
  EXPECT_EQ(prueba::Campos(form).asignaturas.cantidad, 1);  // the table is untouched
  EXPECT_FALSE(prueba::Campos(form).asignaturas.liberada);
}

class Fallodelectura : public Registros {
 protected:
  Fallodelectura() {
    Profesor p;
    p.numero = 1;
    tarvelo::Ponercampo(p.apellido, u"García");
    // The teacher file holds 3 records but ends while it is read, after 1.5.
    prueba::Escribirregistros(Ruta(kProfesores1), std::vector{p, p, p});
    corto.Instalar();
    // The working data set as it stands on disk.
    form.Abrirarchivodeprofesores();
    form.Abrirarchivodeasignaturas();
    auto cerrar = form.OnClose;
    form.OnClose = [this, cerrar](plataforma::Accion& a) {
      ++cierres;
      if (cancelar) a = plataforma::Accion::ninguna;
      else cerrar(a);
    };
    form.show();
  }
  // The form outlives this fixture's members: its files close through the
  // stand-in before it goes.
  ~Fallodelectura() override {
    form.Cerrararchivos();
    corto.Quitar();
  }
  prueba::Accesofallido corto{kProfesores1, prueba::Accesofallido::corta, 0, 124 + 60};
  int cierres = 0;
  bool cancelar = false;
};

TEST_F(Fallodelectura, AvisaCierraElArchivoYElFormularioUnaVez) {
  form.Leerprofesores();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].tipo, plataforma::Llamada::mostrarmensaje);
  // The Part's text, the file and why: it ended before its size's records.
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto,
            u"Error durante la lectura del archivo con los datos de los profesores de este turno.\n" +
                tarvelo::Utf8aUtf16(Ruta(kProfesores1)) +
                u"\nEl archivo terminó antes de los registros que cuenta su tamaño." + tarvelo::kTurnoilegible);
  EXPECT_EQ(prueba::Campos(form).archivoprofesores, -1);
  EXPECT_EQ(cierres, 1);
  EXPECT_FALSE(form.isVisible());
  // The close freed the tables and closed the other file...
  EXPECT_TRUE(prueba::Campos(form).profesores.liberada);
  EXPECT_EQ(prueba::Campos(form).archivoasignaturas, -1);
  // ...and keeps the working files, the only copy of the data.
  EXPECT_TRUE(form.Conservararchivosdetrabajo());
  EXPECT_TRUE(prueba::Existe(Ruta(kProfesores1)));
  EXPECT_TRUE(prueba::Existe(Ruta("mat1.dat")));
}

// The read is tried twice; what stands is the second try's, whole records
// only. Here the file keeps ending early: the first try gives a record and a
// half, the second nothing more, and the table holds no record at all.
TEST_F(Fallodelectura, SiElCierreSeRechazaLaTablaSoloTieneRegistrosEnteros) {
  cancelar = true;
  form.Leerprofesores();
  EXPECT_EQ(cierres, 1);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(prueba::Campos(form).archivoprofesores, -1);
  EXPECT_TRUE(prueba::Campos(form).profesores.liberada);
  EXPECT_EQ(prueba::Campos(form).profesores.cantidad, 0);
  EXPECT_TRUE(prueba::Campos(form).profesores.registros.empty());
  // Without a stream a later read changes nothing.
  form.Leerprofesores();
  EXPECT_EQ(prueba::Campos(form).profesores.cantidad, 0);
  EXPECT_EQ(dialogos.llamadas.size(), 1u);
}

// A read that fails once and not again (the disk failed one call) leaves
// the whole table, nothing told, the form open.
TEST_F(Fallodelectura, UnaLecturaQueFallaUnaVezSeReintenta) {
  corto.Reiniciar(1 << 20);
  int fallos = 0;
  prueba::Vigilanciacon disco([&](prueba::Llamada& l) {
    if (fallos || std::string_view(l.nombre) != "read" || prueba::Rutadedescriptor(l.fd) != Ruta(kProfesores1))
      return 0;
    ++fallos;
    return EIO;
  });
  form.Leerprofesores();
  EXPECT_EQ(fallos, 1);
  EXPECT_TRUE(dialogos.llamadas.empty());
  EXPECT_EQ(cierres, 0);
  EXPECT_NE(prueba::Campos(form).archivoprofesores, -1);
  EXPECT_EQ(prueba::Campos(form).profesores.cantidad, 3);
  EXPECT_FALSE(prueba::Campos(form).profesores.liberada);
}

}  // namespace
