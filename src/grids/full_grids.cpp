// The grid window.
