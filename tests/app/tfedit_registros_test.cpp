#include <gtest/gtest.h>
#include <sys/stat.h>

#include <boost/filesystem.hpp>

#include "app/TFEdit.h"
#include "platform/dialogosguionados.h"
#include "store/errores.h"
#include "store/protegidos.h"
#include "store/tablasderegistros.h"
#include "tests/support/archivocorto.h"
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
  EXPECT_TRUE(nuevo.profesoresliberados);
  EXPECT_TRUE(nuevo.asignaturasliberadas);
  EXPECT_EQ(nuevo.cantidadprofesores, 0);
  EXPECT_EQ(nuevo.cantidadasignaturas, 0);
  EXPECT_EQ(nuevo.archivoprofesores, nullptr);
  EXPECT_EQ(nuevo.archivoasignaturas, nullptr);
  EXPECT_EQ(nuevo.turno, 1);
  EXPECT_EQ(nuevo.profesoractual, 0);
  EXPECT_EQ(nuevo.asignaturaactual, 0);
  EXPECT_FALSE(nuevo.indicecargado);
  EXPECT_TRUE(nuevo.guardado);
  EXPECT_TRUE(nuevo.archivoconjunto.empty());
  EXPECT_EQ(nuevo.codificaciondeindice, tarvelo::Codificacion::ansi);
  EXPECT_EQ(nuevo.directorio, entorno.Raiz() + "/datos/Quindeval/");
  EXPECT_EQ(form.directorio, entorno.Datos());
}

TEST_F(Registros, PrimerInicioCreaAmbosArchivosSoloParaElUsuario) {
  form.Abrirarchivodeprofesores();
  form.Leerprofesores();
  form.Abrirarchivodeasignaturas();
  form.Leerasignaturas();
  EXPECT_EQ(prueba::Permisos(Ruta(kProfesores1)), 0600u);
  EXPECT_EQ(prueba::Permisos(Ruta("mat1.dat")), 0600u);
  EXPECT_TRUE(form.profesoresliberados);
  EXPECT_TRUE(form.asignaturasliberadas);
  EXPECT_NE(form.archivoprofesores, nullptr);
  EXPECT_NE(form.archivoasignaturas, nullptr);
}

TEST_F(Registros, ProfesoresPorTamanoDeArchivo) {
  const std::pair<std::size_t, std::int32_t> casos[] = {{0, 0}, {123, 0}, {124, 1}, {250, 2}};
  for (auto [bytes, cantidad] : casos) {
    SCOPED_TRACE(bytes);
    prueba::Escribirbytes(Ruta(kProfesores1), std::vector<unsigned char>(bytes, 0));
    form.Abrirarchivodeprofesores();
    form.Leerprofesores();
    EXPECT_EQ(form.cantidadprofesores, cantidad);
    EXPECT_EQ(form.profesores.size(), std::size_t(cantidad));
    EXPECT_EQ(form.profesoresliberados, cantidad == 0);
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
  form.turno = 2;
  form.Abrirarchivodeprofesores();
  form.Abrirarchivodeasignaturas();
  EXPECT_TRUE(tarvelo::Existe(Ruta("actarde.dat")));
  EXPECT_TRUE(tarvelo::Existe(Ruta("mat2.dat")));
  EXPECT_FALSE(tarvelo::Existe(Ruta(kProfesores1)));
}

TEST_F(Registros, UnArchivoQueNoSePuedeAbrir) {
  ASSERT_EQ(mkdir(Ruta("mat1.dat").c_str(), 0700), 0);
  form.asignaturas.resize(1);
  form.cantidadasignaturas = 1;
  form.asignaturasliberadas = false;
  try {
    form.Abrirarchivodeasignaturas();
    ADD_FAILURE();
  } catch (const tarvelo::Error& e) {
    std::string ruta = Ruta("mat1.dat");
    EXPECT_EQ(e.Texto(),
              u"Es un directorio.\nError al intentar abrir el archivo de asignaturas.\nVerifique "
              u"que su usuario tiene permisos de acceso sobre\n" +
                  std::u16string(ruta.begin(), ruta.end()) +
                  u"\nDe no ser así, solicite esos permisos al Administrador del equipo.");
  }
  EXPECT_EQ(form.archivoasignaturas, nullptr);
  EXPECT_EQ(form.cantidadasignaturas, 1);  // the table is untouched
  EXPECT_FALSE(form.asignaturasliberadas);
}

class Fallodelectura : public Registros {
 protected:
  Fallodelectura() {
    Profesor p;
    p.numero = 1;
    tarvelo::Ponercampo(p.apellido, u"García");
    // The teacher file ends while it is read: it says 3 records, gives 1.5.
    corto.datos.assign(reinterpret_cast<const char*>(&p), sizeof p);
    corto.datos.append(60, 'x');
    // The working data set as it stands on disk.
    form.Abrirarchivodeprofesores();
    form.Abrirarchivodeasignaturas();
    tarvelo::Cerrararchivo(form.archivoprofesores);
    form.archivoprofesores = corto.Abrir();
    auto cerrar = form.OnClose;
    form.OnClose = [this, cerrar](plataforma::Accion& a) {
      ++cierres;
      if (cancelar) a = plataforma::Accion::ninguna;
      else cerrar(a);
    };
    form.show();
  }
  prueba::Archivocorto corto{{}, 3 * 124};
  int cierres = 0;
  bool cancelar = false;
};

TEST_F(Fallodelectura, AvisaCierraElArchivoYElFormularioUnaVez) {
  form.Leerprofesores();
  ASSERT_EQ(dialogos.llamadas.size(), 1u);
  EXPECT_EQ(dialogos.llamadas[0].tipo, plataforma::Llamada::mostrarmensaje);
  EXPECT_EQ(dialogos.llamadas[0].cuadro.texto,
            u"Error durante la lectura del archivo con los datos de los profesores de este turno.");
  EXPECT_EQ(form.archivoprofesores, nullptr);
  EXPECT_EQ(cierres, 1);
  EXPECT_FALSE(form.isVisible());
  // The close freed the tables and closed the other file...
  EXPECT_TRUE(form.profesoresliberados);
  EXPECT_EQ(form.archivoasignaturas, nullptr);
  // ...and keeps the working files, the only copy of the data.
  EXPECT_TRUE(form.Conservararchivosdetrabajo());
  EXPECT_TRUE(tarvelo::Existe(Ruta(kProfesores1)));
  EXPECT_TRUE(tarvelo::Existe(Ruta("mat1.dat")));
}

TEST_F(Fallodelectura, SiElCierreSeRechazaLaTablaSoloTieneRegistrosEnteros) {
  cancelar = true;
  form.Leerprofesores();
  EXPECT_EQ(cierres, 1);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.archivoprofesores, nullptr);
  ASSERT_FALSE(form.profesoresliberados);
  ASSERT_EQ(form.cantidadprofesores, 1);
  ASSERT_EQ(form.profesores.size(), 1u);
  EXPECT_EQ(tarvelo::Textodecampo(form.profesores[0].apellido), u"García");
  // Without a stream a later read changes nothing.
  form.Leerprofesores();
  EXPECT_EQ(form.cantidadprofesores, 1);
  EXPECT_EQ(dialogos.llamadas.size(), 1u);
}

}  // namespace
