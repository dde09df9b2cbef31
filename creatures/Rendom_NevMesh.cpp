#include "creatures/Rendom_NevMesh.h"

#include "engine/core/Reflection.h"

REGISTER_CLASS(Rendom_NevMesh, engine::Component) { field("movement", &Rendom_NevMesh::movement); }
