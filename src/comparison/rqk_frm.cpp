#include "comparison/rqk_frm.h"
