// The small pictures of the system types in the comparison window's lists.
#pragma once
