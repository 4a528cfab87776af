/*
 * Builds the main window widget as a child of pai and gives its object the name "Principal".
 */
#include "app/Principal.h"

Principal::Principal(QWidget* pai) : QWidget(pai) { setObjectName("Principal"); }
