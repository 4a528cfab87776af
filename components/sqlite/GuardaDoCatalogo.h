#pragma once

// The authorizer the extension sets: data changes go through the file's own triggers, as any
// client's do; changes of structure, which would leave the engine's catalogue behind, and
// writes to the catalogue itself are refused (the engine's tool vavad-sql makes them). So is
// attaching an engine file whose text order is of another version. Temporary objects are free.
int guardarCatalogo(void*, int acao, const char* nome, const char* detalhe, const char* esquema,
                    const char* gatilho);
