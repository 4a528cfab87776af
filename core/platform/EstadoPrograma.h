#pragma once

#include <QString>

#include <cstdint>

// Program-wide state that even the lowest layers read.

// The program folder with the separator at its end: the current directory at start-up.
// Empty until start-up sets it.
inline QString CaminhoAplicativo;

// The code of this program among the business system's customization modules: the right
// to use it is the permission with this code.
inline std::int32_t CodigoModulo = 9999011;

// "Vavad.mdb" in the program folder: the photo folder and the links of records to photos.
inline QString LocalFotos;
// True once the Zenfa database is open and its version accepted.
inline bool BancoAberto = false;
// The kind of record of the active tab: 0 products, 1 customers, 2 employees, 3 suppliers.
inline std::int32_t TipoCadastro = 0;
// Set false before the capture window opens, true once its capture button was pressed.
inline bool FotoCapturada = false;
// The photo folder as last read from "Vavad.mdb" or chosen in the folder browser.
inline QString PastaFotos;

// The company branch as exports and printed reports name it in their headings: the
// company, and " Loja: NN" where business units are used.
inline QString NomeFilial;
