// The row-by-row entry window of a grid.
