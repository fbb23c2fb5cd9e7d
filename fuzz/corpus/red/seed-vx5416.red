Y0.OE = 1 ; 
Y1.OE = 1 ; 
Y2.OE = 1 ; 
Y3.OE = 1 ; 
Y4.OE = 1 ; 
Y5.OE = 1 ; 
Y6.OE = 1 ; 
Y7.OE = 1 ; 
Y0.COM = !A & !B & !C & G1 & G2 ; 
Y1.COM = A & !B & !C & G1 & G2 ; 
Y2.COM = !A & B & !C & G1 & G2 ; 
Y3.COM = A & B & !C & G1 & G2 ; 
Y4.COM = !A & !B & C & G1 & G2 ; 
Y5.COM = A & !B & C & G1 & G2 ; 
Y6.COM = !A & B & C & G1 & G2 ; 
Y7.COM = A & B & C & G1 & G2 ; 
TEST_VECTORS

(G1 G2 C B A Y0 Y1 Y2 Y3 Y4 Y5 Y6 Y7 )
1 1 0 0 0 H L L L L L L L 
1 1 0 0 1 L H L L L L L L 
1 1 0 1 1 L L L H L L L L 
1 1 1 0 1 L L L L L H L L 
1 1 1 1 1 L L L L L L L H 
0 1 1 1 1 L L L L L L L L 
1 0 0 0 0 L L L L L L L L 
