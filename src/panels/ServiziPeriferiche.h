#pragma once
// What the links below may use of the panel model: the panel list and the panels of a server
// (a link names its panels), the panel families a line kind takes, the panel database files a
// remote server's link points at, and the configuration download (the panel's items, its sensor
// lists, its storage).
#include "panels/DownloadPeriferiche.h"
#include "panels/FileDatabasePeriferiche.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/Sensori.h"
#include "panels/TipiPeriferica.h"
