PIO = MREQ & A11 & !A12 & !A13 & A14 & !A15 ; 
UART = MREQ & !A11 & !A12 & !A13 & A14 & !A15 ; 
RAM = MREQ & A15 ; 
ROM = MREQ & !A14 & !A15 ; 
TEST_VECTORS

(MREQ A15 A14 A13 A12 A11 ROM RAM UART PIO )
0 0 0 0 0 0 H H H H 
1 0 0 0 0 0 L H H H 
1 0 0 1 1 1 L H H H 
1 1 0 0 0 0 H L H H 
1 1 1 1 1 1 H L H H 
1 0 1 0 0 0 H H L H 
1 0 1 0 0 1 H H H L 
1 0 1 0 1 0 H H H H 
0 0 1 0 0 1 H H H H 
