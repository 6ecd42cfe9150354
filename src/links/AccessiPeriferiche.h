#pragma once
// What the panel model asks of the links: the server behind a link leaf, the folder and panel
// database of a monitored server, and the removal of a deleted panel from the assignment tables.
#include "links/AccessiLink.h"
#include "links/DatabaseLinks.h"
